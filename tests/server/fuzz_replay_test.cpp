// The stored inputs of the service's fuzz targets still keep every rule: the payload reader, the
// capture upload check and the form readers.
#include <gtest/gtest.h>

#include "fuzz/capture_fuzz_entry.h"
#include "fuzz/form_fuzz_entry.h"
#include "fuzz/fuzz_replay.h"
#include "fuzz/payload_fuzz_entry.h"

namespace matgo::test {
namespace {

TEST(ServiceFuzzReplay, StoredInputsKeepEveryRule) {
    struct Target {
        const char* inputs;
        FuzzEntry entry;
        int atLeast;
    };
    const Target targets[] = {
        {"payload", Payload_FuzzOne, 11},
        {"capture", Capture_FuzzOne, 11},
        {"form", HttpForm_FuzzOne, 6},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.inputs);
        Fuzz_ReplayStoredInputs(target.inputs, target.entry, target.atLeast);
    }
}

}  // namespace
}  // namespace matgo::test

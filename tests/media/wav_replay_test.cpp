/*
 * Replays the stored wav fuzz inputs through WavReader_FuzzOne as an ordinary unit test.
 */
#include <gtest/gtest.h>

#include "media/wav_fuzz_entry.h"
#include "fuzz/fuzz_replay.h"

namespace matgo {
namespace {

TEST(WavReaderReplayTest, StoredInputsKeepTheRules) {
    test::Fuzz_ReplayStoredInputs("wav", WavReader_FuzzOne, 10);
}

}  // namespace
}  // namespace matgo

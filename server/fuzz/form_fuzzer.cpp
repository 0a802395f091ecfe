// libFuzzer driver for the form readers: any broken rule aborts with its description.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/form_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = matgo::HttpForm_FuzzOne(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

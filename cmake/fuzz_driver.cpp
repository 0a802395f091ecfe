// The libFuzzer driver of every fuzz target (matgo_add_fuzzer in Fuzzers.cmake): the target's
// entry, MATGO_FUZZ_ENTRY declared in MATGO_FUZZ_HEADER, checks each input; a broken rule aborts
// with its description, which libFuzzer reports with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include MATGO_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = MATGO_FUZZ_ENTRY(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// libFuzzer's entry point for the target this executable is built for.
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target target = fuzz::Find(SPRINT_FUZZ_TARGET);
    if (!target) std::abort();
    target(data, size);
    return 0;
}

// One libFuzzer program per target; BAKERY_FUZZ_TARGET names which (set by CMake).

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bakery::fuzz::BAKERY_FUZZ_TARGET(data, size);
    return 0;
}

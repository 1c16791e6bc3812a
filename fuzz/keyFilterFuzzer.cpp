// SPDX-License-Identifier: MIT
// Any 16-bit key code through the date box's key filter: exactly Backspace (8), Tab (9), "/"
// (47) and the digits (48 to 57) are kept; every other code becomes 0.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzzCheck.h"
#include "modMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    int16_t code = 0;
    std::memcpy(&code, data, size < sizeof code ? size : sizeof code);
    const int16_t original = code;
    modMain::FilterDateKey(code);
    const bool kept =
        original == 8 || original == 9 || original == 47 || (original >= 48 && original <= 57);
    FUZZ_CHECK(code == (kept ? original : 0));
    return 0;
}

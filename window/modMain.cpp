// SPDX-License-Identifier: MIT
#include "modMain.h"

namespace modMain {

// Must run before FilterDateKey, which would turn a Persian digit's code into 0.
void MapDigitKey(int16_t& keyCode) {
    constexpr int16_t Zero = 48, ArabicIndicZero = 0x0660, PersianZero = 0x06F0;
    if (keyCode >= ArabicIndicZero && keyCode <= ArabicIndicZero + 9) {
        keyCode = static_cast<int16_t>(keyCode - ArabicIndicZero + Zero);  // [48, 57]
    } else if (keyCode >= PersianZero && keyCode <= PersianZero + 9) {
        // For U+06F5: 1781 - 1776 + 48 = 53, ASCII "5".
        keyCode = static_cast<int16_t>(keyCode - PersianZero + Zero);  // [48, 57]
    }
}

void FilterDateKey(int16_t& keyCode) {
    constexpr int16_t Backspace = 8, Tab = 9, Slash = 47, Zero = 48, Nine = 57;
    const bool kept = keyCode == Backspace || keyCode == Tab || keyCode == Slash ||
                      (keyCode >= Zero && keyCode <= Nine);
    // Form1 casts UTF-16 units to int16_t, so those from 0x8000 up arrive negative and are
    // discarded here too.
    if (!kept) keyCode = 0;
}

}  // namespace modMain

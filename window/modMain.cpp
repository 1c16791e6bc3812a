// SPDX-License-Identifier: MIT
#include "modMain.h"

namespace modMain {

void FilterDateKey(int16_t& keyCode) {
    constexpr int16_t Backspace = 8, Tab = 9, Slash = 47, Zero = 48, Nine = 57;
    const bool kept = keyCode == Backspace || keyCode == Tab || keyCode == Slash ||
                      (keyCode >= Zero && keyCode <= Nine);
    if (!kept) keyCode = 0;
}

}  // namespace modMain

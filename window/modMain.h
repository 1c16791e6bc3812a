// SPDX-License-Identifier: MIT
// The date box's key filter.
#pragma once

#include <cstdint>

namespace modMain {

// Keeps the character codes of a date's text and of editing: the digits "0" to "9" (48 to 57),
// "/" (47), Backspace (8) and Tab (9). Any other code becomes 0, which discards the key.
void FilterDateKey(int16_t& keyCode);

}  // namespace modMain

// SPDX-License-Identifier: MIT
// The date box's keys: the digits of other scripts mapped to ASCII, then the key filter.
#pragma once

#include <cstdint>

namespace modMain {

// Turns the code of a Persian digit (U+06F0 to U+06F9, 1776 to 1785) or of an Arabic-Indic
// digit (U+0660 to U+0669, 1632 to 1641) into the code of the same ASCII digit (48 to 57), so
// that the digit keys of Persian and Arabic keyboards type into the date box. Every other code
// is left as it is.
void MapDigitKey(int16_t& keyCode);

// Keeps the character codes of a date's text and of editing: the digits "0" to "9" (48 to 57),
// "/" (47), Backspace (8) and Tab (9). Any other code becomes 0, which discards the key.
void FilterDateKey(int16_t& keyCode);

}  // namespace modMain

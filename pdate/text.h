// SPDX-License-Identifier: MIT
// Text pdate reads and echoes: input quoted so that it is safe to show on a terminal, the
// invisible marks that text copied from a right-to-left page carries around a date, and the
// columns UTF-8 text takes on a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdate {

// The text in single quotes, safe to write to a terminal: well-formed UTF-8 characters stand
// as they are, except the control characters (U+0000 to U+001F, U+007F and U+0080 to U+009F),
// which appear as C escapes (\t, \n, \r, otherwise three octal digits a byte: '\033[31mred'),
// as does each byte that is not part of well-formed UTF-8 ('\377'), and the invisible
// characters that reorder or hide the text around them (the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069, the marks U+200E, U+200F and U+061C, U+2028, U+2029, the soft
// hyphen U+00AD and U+FEFF), which appear as \u and four hexadecimal digits ('\u202E'); a
// backslash is written \\ and a single quote \'. Every message that shows an input shows it so.
std::string quoted(std::string_view text);

// The text without the marks around it: a byte-order mark (U+FEFF), LEFT-TO-RIGHT MARK
// (U+200E), RIGHT-TO-LEFT MARK (U+200F) and ARABIC LETTER MARK (U+061C) at its start or end,
// with the blanks around them (so that "\u200F 1404/1/1 \u200F" is "1404/1/1"). Marks
// inside the text stay, and blanks stay where there is no mark.
std::string_view withoutMarks(std::string_view text);

// Whether the text holds a Persian (U+06F0 to U+06F9) or Arabic-Indic (U+0660 to U+0669)
// digit, which an ISO Gregorian date never does.
bool hasEasternDigits(std::string_view text);

// The blanks pdate passes over around a date and its parts: a space and a tab.
inline constexpr std::string_view Blanks = " \t";
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the blanks at its start and end.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether a byte continues a UTF-8 character (10xxxxxx) rather than beginning one.
constexpr bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The number of columns a terminal gives well-formed UTF-8 text, such as the library writes:
// one for each character (counted by its first byte) except the zero-width marks (U+200B to
// U+200F) and the bidirectional controls (U+202A to U+202E), and none for an SGR sequence
// (ESC [ ... m) of colour. Every character pdate writes takes one
// column or none.
std::size_t displayWidth(std::string_view text);

// The value of a plain number: one or more digits of one or more scripts (ASCII, Persian
// U+06F0 to U+06F9, Arabic-Indic U+0660 to U+0669) and nothing else; values beyond 2^40 are
// held at it. Nothing for any other text.
std::optional<int64_t> plainNumber(std::string_view text);

// The text with Persian and Arabic-Indic digits written in ASCII, everything else unchanged.
std::string asciiDigits(std::string_view text);

// U+200E LEFT-TO-RIGHT MARK and U+202D LEFT-TO-RIGHT OVERRIDE in UTF-8.
inline constexpr std::string_view LeftToRightMark = "\xE2\x80\x8E";
inline constexpr std::string_view LeftToRightOverride = "\xE2\x80\xAD";

}  // namespace pdate

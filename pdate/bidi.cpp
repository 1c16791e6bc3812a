// SPDX-License-Identifier: MIT
#include "bidi.h"

#include <fribidi.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "text.h"

namespace pdate {
namespace {

// The code points of well-formed UTF-8 text (which the caller guarantees).
std::vector<FriBidiChar> decode(std::string_view text) {
    std::vector<FriBidiChar> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the sequence length, and the mask 0x7F >> length keeps its
        // payload bits: for D8 B3 the length is 2, D8 & 0x1F is 0x18, and shifting by 6 and adding
        // 0x33 gives U+0633.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        FriBidiChar code = length == 1 ? lead : static_cast<FriBidiChar>(lead & (0x7F >> length));
        // The second bound stops a sequence cut off at the end of the text from being read past
        // it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

// Appends one code point as UTF-8, the inverse of decode: U+FEB3 takes the three-byte branch and
// becomes EF BA B3.
void encode(std::string& out, FriBidiChar code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The direction marks and controls, which a visual line no longer needs, the joiners and
// non-joiners, whose work shaping has done, and the filler (U+FEFF) that shaping leaves where
// two letters became one (lam and alef).
constexpr bool isDirectionControl(FriBidiChar code) {
    return code == 0x200C || code == 0x200D || code == 0x200E || code == 0x200F || code == 0x061C ||
           code == 0xFEFF || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

// Decodes the line, lets FriBidi reorder and shape it over a left-to-right base, and encodes what
// is left once the controls are dropped. The visual buffer needs no more room than the logical
// one, since a joined pair leaves a filler rather than a shorter line.
std::string visualOrder(std::string_view line) {
    std::vector<FriBidiChar> logical = decode(line);
    if (logical.empty()) return {};
    std::vector<FriBidiChar> visual(logical.size());
    FriBidiParType base = FRIBIDI_PAR_LTR;
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    std::string out;
    if (fribidi_log2vis(logical.data(), length, &base, visual.data(), nullptr, nullptr, nullptr) ==
        0)
        return std::string(line);  // only when memory runs out: the line as it is
    // Only a first estimate: a shaped letter can take three bytes where the typed one took two,
    // and the string then grows.
    out.reserve(line.size());
    for (const FriBidiChar code : visual)
        if (!isDirectionControl(code)) encode(out, code);
    return out;
}

// Puts the marks before a line that is empty, starts with a strong character or starts with an
// escape sequence, which must not be split after its ESC. Otherwise they follow the first
// character: a line starting with "12" gets them between 1 and 2.
std::string withLeadingMarks(std::string_view marks, std::string_view line) {
    std::size_t first = 0;  // the length of the first character when the marks go after it
    if (!line.empty() && line.front() != '\x1B') {
        // Takes in the continuation bytes too, so that the marks never land inside a UTF-8
        // character.
        first = 1;
        while (first < line.size() && isContinuationByte(line[first])) ++first;
        const std::vector<FriBidiChar> code = decode(line.substr(0, first));
        if (FRIBIDI_IS_STRONG(fribidi_get_bidi_type(code.front()))) first = 0;
    }
    std::string out(line.substr(0, first));
    out += marks;
    out += line.substr(first);
    return out;
}

// An explicit PDATE_BIDI wins; with any other value, even an empty one, the environment decides,
// and an unknown or absent TERM gives false.
bool terminalShowsVisualOrder() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (const char* chosen = std::getenv("PDATE_BIDI"); chosen != nullptr) {
        const std::string_view value = chosen;
        if (value == "visual") return true;
        if (value == "logical") return false;
    }
    // Asked before TERM, because these terminals can also call themselves xterm-256color, which
    // would match below.
    if (set("VTE_VERSION") || set("MLTERM") || set("KONSOLE_VERSION")) return false;
    const char* term = std::getenv("TERM");
    if (term == nullptr) return false;
    const std::string_view name = term;
    constexpr std::array<std::string_view, 10> Visual{
        "xterm", "linux", "rxvt", "st", "alacritty", "kitty", "foot", "screen", "tmux", "vt"};
    // The name must match whole or up to a hyphen: "st-256color" matches "st", "stterm" does not.
    // Testing equality first keeps the index within the name.
    for (const std::string_view known : Visual)
        if (name == known || (name.starts_with(known) && name[known.size()] == '-')) return true;
    return false;
}

}  // namespace pdate

// SPDX-License-Identifier: MIT
// UTF-8 and UTF-16 as the module's text procedures need them: strict decoding, transcoding to
// UTF-16, encoding of code points, and the well-formedness tests. Private to the module.
//
// Well-formed UTF-8 is exactly the byte sequences of the Unicode standard's table of
// well-formed sequences (Table 3-7):
//   00..7F | C2..DF 80..BF | E0 A0..BF 80..BF | E1..EC 80..BF 80..BF | ED 80..9F 80..BF |
//   EE..EF 80..BF 80..BF | F0 90..BF 80..BF 80..BF | F1..F3 80..BF 80..BF 80..BF |
//   F4 80..8F 80..BF 80..BF
// so overlong forms (C0, C1, E0 80..9F, F0 80..8F), the surrogates U+D800..U+DFFF (ED A0..BF),
// code points beyond U+10FFFF (F4 90.., F5..FF), stray continuation bytes and sequences cut
// short are all ill-formed. Well-formed UTF-16 has no unpaired surrogate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace persian::detail::utf {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken, [1, 4]; 0 when the text is ill-formed at this point
};

// The code point that begins at text[at] (at < text.size()).
constexpr Decoded decodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    uint8_t secondLow = 0x80, secondHigh = 0xBF;  // the second byte's range after this lead
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) secondLow = 0xA0;   // below: overlong
        if (lead == 0xED) secondHigh = 0x9F;  // above: the surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) secondLow = 0x90;   // below: overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // above: beyond U+10FFFF
    } else {
        return {0, 0};  // a continuation byte, C0, C1 or F5..FF
    }
    if (text.size() - at < length) return {0, 0};  // cut short by the end of the text
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t b = byte(i);
        const uint8_t low = i == 1 ? secondLow : uint8_t{0x80};
        const uint8_t high = i == 1 ? secondHigh : uint8_t{0xBF};
        if (b < low || b > high) return {0, 0};
        codePoint = (codePoint << 6) | (b & 0x3Fu);
    }
    return {codePoint, length};
}

// Writes the UTF-16 form of UTF-8 text to out, which has room for text.size() units (UTF-16
// never needs more units than UTF-8 has bytes); the number of units written, or nothing when
// the text is not well-formed.
constexpr std::optional<std::size_t> utf8ToUtf16(std::string_view text, char16_t* out) {
    char16_t* const start = out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<uint8_t>(text[at]);
        if (lead < 0x80) {  // typed dates are ASCII: the common case takes one comparison
            *out++ = lead;
            ++at;
            continue;
        }
        // Two bytes (Persian and Arabic letters and digits), without the general decoder.
        if (lead >= 0xC2 && lead <= 0xDF && text.size() - at >= 2) {
            const auto next = static_cast<uint8_t>(text[at + 1]);
            if ((next & 0xC0) == 0x80) {
                *out++ = static_cast<char16_t>((lead & 0x1Fu) << 6 | (next & 0x3Fu));
                at += 2;
                continue;
            }
        }
        const Decoded d = decodeUtf8(text, at);
        if (d.length == 0) return std::nullopt;
        if (d.codePoint < 0x10000) {
            *out++ = static_cast<char16_t>(d.codePoint);
        } else {
            const char32_t v = d.codePoint - 0x10000;  // [0, 0xFFFFF]
            *out++ = static_cast<char16_t>(0xD800 + (v >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
        at += d.length;
    }
    return static_cast<std::size_t>(out - start);
}

constexpr bool isWellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<uint8_t>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = decodeUtf8(text, at).length;
        if (length == 0) return false;
        at += length;
    }
    return true;
}

constexpr bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The length of the well-formed sequence that begins at text[at] with a unit that is not ASCII
// (UTF-8) or is a surrogate (UTF-16); 0 when the text is ill-formed there.
constexpr std::size_t sequenceLength(std::string_view text, std::size_t at) {
    return decodeUtf8(text, at).length;
}
constexpr std::size_t sequenceLength(std::u16string_view text, std::size_t at) {
    const bool pair =
        isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]);
    return pair ? 2 : 0;
}

// True for a unit that stands for itself: ASCII in UTF-8, anything but a surrogate in UTF-16.
constexpr bool isSingleUnit(char c) {
    return static_cast<uint8_t>(c) < 0x80;
}
constexpr bool isSingleUnit(char16_t c) {
    return c < 0xD800 || c > 0xDFFF;
}

// UTF-8 bytes of a code point (not a surrogate, at most U+10FFFF) written to out; returns the
// end of what was written.
constexpr char* encodeUtf8(char32_t codePoint, char* out) {
    const auto put = [&out](char32_t bits) { *out++ = static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// Pinned edges of the decoder: each bound of table 3-7 on both sides.
static_assert(decodeUtf8("\x7F", 0).length == 1 && decodeUtf8("\xC2\x80", 0).length == 2);
static_assert(decodeUtf8("\xC1\xBF", 0).length == 0);  // overlong U+007F
static_assert(decodeUtf8("\xE0\xA0\x80", 0).codePoint == 0x800);
static_assert(decodeUtf8("\xE0\x9F\xBF", 0).length == 0);  // overlong U+07FF
static_assert(decodeUtf8("\xED\x9F\xBF", 0).codePoint == 0xD7FF);
static_assert(decodeUtf8("\xED\xA0\x80", 0).length == 0);  // U+D800
static_assert(decodeUtf8("\xEE\x80\x80", 0).codePoint == 0xE000);
static_assert(decodeUtf8("\xF0\x90\x80\x80", 0).codePoint == 0x10000);
static_assert(decodeUtf8("\xF0\x8F\xBF\xBF", 0).length == 0);  // overlong U+FFFF
static_assert(decodeUtf8("\xF4\x8F\xBF\xBF", 0).codePoint == 0x10FFFF);
static_assert(decodeUtf8("\xF4\x90\x80\x80", 0).length == 0);  // U+110000
static_assert(decodeUtf8("\xF5\x80\x80\x80", 0).length == 0);
static_assert(decodeUtf8("\xE2\x80", 0).length == 0);  // cut short

}  // namespace persian::detail::utf

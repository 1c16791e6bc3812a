// SPDX-License-Identifier: MIT
// UTF-8 and UTF-16 for the tests, written apart from the module's own decoder and by another
// method: a sequence is read from the bits of its lead byte alone and accepted only when
// encoding the value it gives again yields the very same bytes (which rules out overlong forms)
// and the value is a Unicode scalar value (no surrogate, at most U+10FFFF).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference_utf {

inline std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The code points of well-formed UTF-8, or nothing.
inline std::optional<std::u32string> decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1, value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07u;
        } else {
            return std::nullopt;
        }
        if (text.size() - i < length) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            value = (value << 6) | (b & 0x3Fu);
        }
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        if (encode(value) != text.substr(i, length)) return std::nullopt;  // overlong
        out += value;
        i += length;
    }
    return out;
}

inline std::optional<std::u16string> utf8ToUtf16(std::string_view text) {
    const auto codePoints = decode(text);
    if (!codePoints) return std::nullopt;
    std::u16string out;
    for (const char32_t c : *codePoints) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Well-formed UTF-16 to UTF-8; nothing for an unpaired surrogate.
inline std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return std::nullopt;
            out += encode(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            out += encode(c);
        }
    }
    return out;
}

// Bytes beyond ASCII as \xNN, so that a failure shows exactly what a UTF-8 text holds.
inline std::string showBytes(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out + "\"";
}

}  // namespace reference_utf

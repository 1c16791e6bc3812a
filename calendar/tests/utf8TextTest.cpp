// SPDX-License-Identifier: MIT
// Persian date text in UTF-8: the same results as the UTF-16 forms for well-formed text, each
// kind of ill-formed UTF-8 not valid, the overloads chosen by the argument's type, and a walk
// over many texts comparing both forms. Today is fixed through the host layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "../src/utf8.h"
#include "referenceUtf.h"
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using reference_utf::showBytes;
using namespace std::string_literals;
using Rule = PersianCalendarRule;

constexpr modHost::DateValue Day2008_08_14 = 39674;  // Persian 1387/5/24

class Utf8Text : public testing::Test {
  protected:
    void SetUp() override { modHost::SetTodayForTesting(Day2008_08_14); }
    void TearDown() override { modHost::SetTodayForTesting(std::nullopt); }
};

// Every UTF-8 procedure, with and without the rule, against its UTF-16 form of the same text.
void expectSameAsUtf16(std::string_view text, std::u16string_view units) {
    EXPECT_EQ(IsValidPersianDateText(text), IsValidPersianDateText(units)) << showBytes(text);
    EXPECT_EQ(ParsePersianDateText(text), ParsePersianDateText(units)) << showBytes(text);
    EXPECT_EQ(reference_utf::utf8ToUtf16(NormalizePersianDateText(text)),
              std::optional<std::u16string>(NormalizePersianDateText(units)))
        << showBytes(text);
    EXPECT_EQ(PersianTextToDate(text), PersianTextToDate(units)) << showBytes(text);
    for (const Rule rule : {Rule::Arithmetic, Rule::Observed}) {
        EXPECT_EQ(IsValidPersianDateText(text, rule), IsValidPersianDateText(units, rule))
            << showBytes(text);
        EXPECT_EQ(ParsePersianDateText(text, rule), ParsePersianDateText(units, rule))
            << showBytes(text);
        EXPECT_EQ(reference_utf::utf8ToUtf16(NormalizePersianDateText(text, rule)),
                  std::optional<std::u16string>(NormalizePersianDateText(units, rule)))
            << showBytes(text);
        EXPECT_EQ(PersianTextToDate(text, rule), PersianTextToDate(units, rule)) << showBytes(text);
    }
}

struct WellFormedRow {
    std::string text;
    std::string writtenForm;  // empty: not valid
};

class WellFormed : public Utf8Text, public testing::WithParamInterface<WellFormedRow> {};

TEST_P(WellFormed, ReadsLikeUtf16) {
    const WellFormedRow& row = GetParam();
    EXPECT_EQ(NormalizePersianDateText(row.text), row.writtenForm) << showBytes(row.text);
    EXPECT_EQ(IsValidPersianDateText(row.text), !row.writtenForm.empty()) << showBytes(row.text);
    const std::optional<std::u16string> units = reference_utf::utf8ToUtf16(row.text);
    ASSERT_TRUE(units.has_value()) << showBytes(row.text);
    expectSameAsUtf16(row.text, *units);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, WellFormed,
    testing::Values(
        WellFormedRow{"1387/5/24", "1387/5/24"}, WellFormedRow{"24/5/87", "1387/5/24"},
        WellFormedRow{"\u06F1\u06F3\u06F8\u06F7/\u06F5/\u06F2\u06F4", "1387/5/24"},  // ۱۳۸۷/۵/۲۴
        WellFormedRow{"\u06F2\u06F4/\u06F5/\u06F8\u06F7", "1387/5/24"},              // ۲۴/۵/۸۷
        WellFormedRow{"\u0661\u0663\u0668\u0667/\u0665/\u0662\u0664", "1387/5/24"},  // ١٣٨٧/٥/٢٤
        WellFormedRow{"1\u06F3\u0668"
                      "7/5/\u06F24",
                      "1387/5/24"},  // scripts mixed
        WellFormedRow{"\u06F1\u06F4\u06F0\u06F4/\u06F1\u06F2/\u06F3\u06F0", "1404/12/30"},
        WellFormedRow{"\u06F1\u06F4\u06F0\u06F3/\u06F1\u06F2/\u06F3\u06F0", ""},  // 1403: common
        WellFormedRow{" 1387 / 5 / 24.5 ", "1387/5/24"}, WellFormedRow{"", ""},
        WellFormedRow{"1387/5", ""}, WellFormedRow{"1387/5/24\0"s, ""},
        WellFormedRow{"1387\u2044"
                      "5\u2044"
                      "24",
                      ""},                         // fraction slashes are not "/"
        WellFormedRow{"1387/5/24\U0001F4C5", ""},  // a code point beyond the BMP
        WellFormedRow{"\u0967\u0969/5/24", ""}));  // Devanagari digits

// Each kind of ill-formed UTF-8, placed where a decoder that let it through would read a date.
class IllFormed : public Utf8Text, public testing::WithParamInterface<std::string> {};

TEST_P(IllFormed, IsNotValid) {
    const std::string& text = GetParam();
    ASSERT_FALSE(reference_utf::decode(text).has_value()) << showBytes(text);
    for (const Rule rule : {Rule::Arithmetic, Rule::Observed}) {
        EXPECT_FALSE(IsValidPersianDateText(text, rule)) << showBytes(text);
        EXPECT_EQ(ParsePersianDateText(text, rule), (DateParts{0, 0, 0})) << showBytes(text);
        EXPECT_EQ(NormalizePersianDateText(text, rule), "") << showBytes(text);
        EXPECT_EQ(PersianTextToDate(text, rule), modHost::ZeroDate) << showBytes(text);
    }
    EXPECT_FALSE(IsValidPersianDateText(text)) << showBytes(text);
    EXPECT_EQ(ParsePersianDateText(text), (DateParts{0, 0, 0})) << showBytes(text);
    EXPECT_EQ(NormalizePersianDateText(text), "") << showBytes(text);
    EXPECT_EQ(PersianTextToDate(text), modHost::ZeroDate) << showBytes(text);
}

INSTANTIATE_TEST_SUITE_P(
    Overlong, IllFormed,
    testing::Values("1387\xC0\xAF"
                    "5/24"s,  // "/" in two bytes
                    "1387\xE0\x80\xAF"
                    "5/24"s,  // "/" in three bytes
                    "1387\xF0\x80\x80\xAF"
                    "5/24"s,                         // "/" in four bytes
                    "1387/\xC0\xB5/24"s,             // "5" in two bytes
                    "1387/5/2\xC1\xB4"s,             // "4" in two bytes
                    "1387/5/\xE0\x9B\xB2\xDB\xB4"s,  // Persian 2 (U+06F2) in three bytes
                    "1387/5/24\xC0\x80"s));          // NUL in two bytes, as modified UTF-8 has it

INSTANTIATE_TEST_SUITE_P(
    Surrogates, IllFormed,
    testing::Values("1387/5/24\xED\xA0\x80"s,  // U+D800
                    "1387/5/24\xED\xBF\xBF"s,  // U+DFFF
                    "\xED\xB0\x80"
                    "1387/5/24"s,                            // U+DC00
                    "1387/5/24\xED\xA0\xBD\xED\xB3\x85"s));  // a pair encoded one by one (CESU-8)

INSTANTIATE_TEST_SUITE_P(
    CutShort, IllFormed,
    testing::Values("1387/5/24\xDB"s,  // the lead of a Persian digit, at the end
                    "1387/5/2\xDB"
                    "4"s,                      // a lead followed by ASCII
                    "1387/5/24\xE2\x80"s,      // three bytes with two
                    "1387/5/24\xF0\x9F\x93"s,  // four bytes with three
                    "\xDB"
                    "1387/5/24"s,              // at the start
                    "1387/5/\xDB\xDB\xB4"s));  // a lead then a whole digit

INSTANTIATE_TEST_SUITE_P(BeyondUnicode, IllFormed,
                         testing::Values("1387/5/24\xF4\x90\x80\x80"s,      // U+110000
                                         "1387/5/24\xF5\x80\x80\x80"s,      // lead F5
                                         "1387/5/24\xF7\xBF\xBF\xBF"s,      // U+1FFFFF
                                         "1387/5/24\xF8\x88\x80\x80\x80"s,  // a five-byte form
                                         "1387/5/24\xFC\x84\x80\x80\x80\x80"s, "1387/5/24\xFE"s,
                                         "1387/5/24\xFF"s));

INSTANTIATE_TEST_SUITE_P(
    StrayContinuation, IllFormed,
    testing::Values("1387/5/24\x80"s,
                    "\xBF"
                    "1387/5/24"s,
                    "1387/\x80"
                    "5/24"s,
                    "1387/5/24\xDB\xB4\xB4"s));  // one byte too many after a digit

// The argument's type chooses the overload: no call that compiled before is ambiguous now.
TEST_F(Utf8Text, ArgumentTypeChoosesTheForm) {
    static_assert(std::is_same_v<decltype(NormalizePersianDateText(u"1387/5/24")), std::u16string>);
    static_assert(std::is_same_v<decltype(NormalizePersianDateText("1387/5/24")), std::string>);
    static_assert(
        std::is_same_v<decltype(NormalizePersianDateText(std::u16string())), std::u16string>);
    static_assert(std::is_same_v<decltype(NormalizePersianDateText(std::string())), std::string>);
    static_assert(
        std::is_same_v<decltype(NormalizePersianDateText(std::u16string_view())), std::u16string>);
    static_assert(
        std::is_same_v<decltype(NormalizePersianDateText(std::string_view(), Rule::Observed)),
                       std::string>);
    static_assert(std::is_same_v<decltype(FormatPersianDate({}, u"%Y")), std::u16string>);
    static_assert(std::is_same_v<decltype(FormatPersianDate({}, "%Y")), std::string>);
    static_assert(
        std::is_same_v<decltype(FormatPersianDate({}, std::u16string(), {})), std::u16string>);

    const std::u16string units = u"24/5/87";
    const char16_t* unitPointer = units.c_str();
    const std::string bytes = "24/5/87";
    const char* bytePointer = bytes.c_str();
    EXPECT_TRUE(IsValidPersianDateText(units));
    EXPECT_TRUE(IsValidPersianDateText(unitPointer, Rule::Arithmetic));
    EXPECT_TRUE(IsValidPersianDateText(bytes));
    EXPECT_TRUE(IsValidPersianDateText(bytePointer, Rule::Observed));
    EXPECT_EQ(NormalizePersianDateText(u"24/5/87"), u"1387/5/24");
    EXPECT_EQ(NormalizePersianDateText("24/5/87"), "1387/5/24");
    EXPECT_EQ(ParsePersianDateText(unitPointer), ParsePersianDateText(bytePointer));
    EXPECT_EQ(PersianTextToDate(u"1387/5/24"), Day2008_08_14);
    EXPECT_EQ(PersianTextToDate("1387/5/24"), Day2008_08_14);
}

// Text longer than the stack buffer (only pasting brings it) reads the same.
TEST_F(Utf8Text, LongText) {
    for (const std::size_t blanks : {200u, 255u, 256u, 257u, 1000u}) {
        const std::string text = "1387/5/" + std::string(blanks, ' ') + "\u06F2\u06F4";
        const std::u16string units = u"1387/5/" + std::u16string(blanks, u' ') + u"\u06F2\u06F4";
        EXPECT_EQ(NormalizePersianDateText(text), "1387/5/24") << blanks;
        expectSameAsUtf16(text, units);
        EXPECT_FALSE(IsValidPersianDateText(text + "\xDB")) << blanks;
    }
}

// Under the observed calendar 1403 has a 30th of Esfand and 1404 has not.
TEST_F(Utf8Text, ObservedCalendar) {
    EXPECT_EQ(NormalizePersianDateText("\u06F3\u06F0/\u06F1\u06F2/\u06F1\u06F4\u06F0\u06F3",
                                       Rule::Observed),
              "1403/12/30");
    EXPECT_EQ(NormalizePersianDateText("1404/12/30", Rule::Observed), "");
    EXPECT_EQ(NormalizePersianDateText("1404/12/30"), "1404/12/30");
    EXPECT_EQ(PersianTextToDate("1404/1/1", Rule::Observed), *modHost::DateFromFields(2025, 3, 21));
    EXPECT_EQ(PersianTextToDate("1404/1/1"), *modHost::DateFromFields(2025, 3, 20));
}

// Every text of three parts drawn from these pieces (and of two and four), in both forms, with
// today in two centuries: the UTF-8 procedures give what the UTF-16 ones give.
TEST_F(Utf8Text, WalkOverManyTextsAgreesWithUtf16) {
    const std::vector<std::u16string> pieces{u"",
                                             u"0",
                                             u"1",
                                             u"5",
                                             u"12",
                                             u"24",
                                             u"29",
                                             u"30",
                                             u"31",
                                             u"32",
                                             u"87",
                                             u"99",
                                             u"100",
                                             u"1387",
                                             u"1403",
                                             u"1404",
                                             u"+5",
                                             u"-1",
                                             u"5.5",
                                             u"2.4e1",
                                             u" 7 ",
                                             u"\u06F1\u06F3",
                                             u"\u0662\u0669",
                                             u"\u06F0\u06F0\u06F3",
                                             u"x",
                                             u"1e10",
                                             u"9999999999",
                                             u"\u06F1\u06F4\u06F0\u06F4",
                                             u"\U0001F4C5"};
    std::vector<std::pair<std::string, std::u16string>> texts;
    const auto add = [&texts](const std::u16string& units) {
        texts.emplace_back(reference_utf::utf16ToUtf8(units).value(), units);
    };
    for (const auto& a : pieces) {
        add(a);
        for (const auto& b : pieces) {
            add(a + u"/" + b);
            for (const auto& c : pieces) add(a + u"/" + b + u"/" + c);
        }
        add(a + u"/1/1/" + a);
    }
    for (const modHost::DateValue today : {Day2008_08_14, *modHost::DateFromFields(2026, 12, 22)}) {
        modHost::SetTodayForTesting(today);
        for (const auto& [text, units] : texts) {
            ASSERT_NO_FATAL_FAILURE(expectSameAsUtf16(text, units));
            if (HasFailure()) return;  // one failing text is enough to show
        }
    }
}

// Random bytes biased towards digits, "/" and the bytes of multi-byte forms: well-formed text
// reads as its UTF-16 form does, ill-formed text is not valid. The reference decoder decides.
TEST_F(Utf8Text, RandomBytes) {
    const std::vector<char> alphabet{'1',    '3',    '8',    '7',    '/',    '/',
                                     ' ',    '.',    '\xDB', '\xB1', '\xB4', '\xD9',
                                     '\xA3', '\xC0', '\xAF', '\xE0', '\xED', '\xA0',
                                     '\x80', '\xF0', '\xF4', '\x90', '\xBF', '\xFF'};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 14);
    std::size_t wellFormed = 0;
    for (int i = 0; i < 100000 && !HasFailure(); ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        const std::optional<std::u16string> units = reference_utf::utf8ToUtf16(text);
        EXPECT_EQ(persian::detail::utf::isWellFormed(text), units.has_value()) << showBytes(text);
        if (units) {
            ++wellFormed;
            expectSameAsUtf16(text, *units);
        } else {
            EXPECT_FALSE(IsValidPersianDateText(text)) << showBytes(text);
            EXPECT_EQ(NormalizePersianDateText(text, Rule::Observed), "") << showBytes(text);
        }
    }
    EXPECT_GT(wellFormed, 1000u);  // the walk reached both kinds of text
}

// The decoder itself over every code point: each encodes, decodes back, and transcodes to the
// UTF-16 the reference gives; and every two-byte prefix of a longer form is checked alone.
TEST(Utf8Decoder, EveryCodePoint) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string bytes = reference_utf::encode(c);
        const persian::detail::utf::Decoded d = persian::detail::utf::decodeUtf8(bytes, 0);
        ASSERT_EQ(d.length, bytes.size()) << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(d.codePoint, c) << std::hex << static_cast<uint32_t>(c);
        char16_t units[4];
        const auto n = persian::detail::utf::utf8ToUtf16(bytes, units);
        ASSERT_EQ(std::u16string(units, n.value()), reference_utf::utf8ToUtf16(bytes).value())
            << std::hex << static_cast<uint32_t>(c);
    }
    // Every lead byte followed by every second byte and two continuation bytes: the decoder
    // accepts exactly what the reference accepts.
    for (uint32_t lead = 0x80; lead <= 0xFF; ++lead) {
        for (uint32_t second = 0; second <= 0xFF; ++second) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(second), '\x80',
                                    '\x80'};
            const std::size_t length = persian::detail::utf::decodeUtf8(bytes, 0).length;
            const bool accepted =
                length > 0 && reference_utf::decode(bytes.substr(0, length)).has_value();
            const bool referenceAccepts = reference_utf::decode(bytes.substr(0, 2)).has_value() ||
                                          reference_utf::decode(bytes.substr(0, 3)).has_value() ||
                                          reference_utf::decode(bytes).has_value();
            ASSERT_EQ(accepted, referenceAccepts) << std::hex << lead << " " << second;
        }
    }
}

}  // namespace

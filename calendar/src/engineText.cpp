// SPDX-License-Identifier: MIT
// The engine's reader of typed date text (persian::read_date_text), in UTF-16 and UTF-8.
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/engine.h>
#include "typedText.h"

namespace persian {
namespace {

// The reference year, or 0 (which completes nothing) when there is none.
struct ReferenceYear {
    std::optional<int32_t> year;
    int32_t operator()() const { return year.value_or(0); }
};

}  // namespace

reason read_date_text(std::u16string_view text, calendar_rule rule,
                      std::optional<int32_t> reference_year, DateParts& out) noexcept {
    return detail::text::readDate(text, rule, detail::text::YearReading::AsWritten,
                                  ReferenceYear{reference_year}, out);
}

reason read_date_text(std::string_view text, calendar_rule rule,
                      std::optional<int32_t> reference_year, DateParts& out) noexcept {
    try {
        return detail::text::withUtf16(text,
                                       [&](std::u16string_view units) {
                                           return read_date_text(units, rule, reference_year, out);
                                       })
            .value_or(reason::not_a_date);
    } catch (...) {  // no room for the UTF-16 form of a long text
        return reason::not_a_date;
    }
}

}  // namespace persian

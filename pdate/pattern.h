// SPDX-License-Identifier: MIT
// The conversions pdate adds to the library's pattern language, as GNU date has them: each is
// rewritten into the library's conversions or into the text it stands for before the library
// writes the date.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "clock.h"
#include "libraryCalls.h"
#include "options.h"

namespace pdate {

// What the rewriting needs for the conversions that stand for a value rather than for other
// conversions; a conversion whose value is missing is left as it stands (so that the library
// calls it unknown).
struct PatternValues {
    const Moment* moment = nullptr;  // %s %z %:z %Z
    std::optional<Day> day;          // %a in Latin letters (the weekday's short name)
    PersianCalendarRule rule = PersianCalendarRule::Observed;
    NameSet names = NameSet::Persian;
    std::string_view hijriSource;  // %o: "observed", "published" or "predicted"
};

// The pattern rewritten with stand-in values for every conversion that needs one, as it is
// checked once: any day, midnight in UTC, an observed Hijri month.
std::string rewriteForChecking(std::string_view pattern, NameSet names, bool hijri = false);

// One of pdate's conversions and what it stands for, for --help and the manual.
struct PdateConversion {
    std::string_view sequence;
    std::string_view meaning;
    std::string_view rewrite;  // the library's conversions it stands for; empty for a value
};

// pdate's conversions: %F %T %R %D %x %X %c %a %b %h %s %z %:z %Z %n %t, and %o for --hijri.
std::span<const PdateConversion> pdateConversions();

// The pattern with pdate's conversions rewritten: %F is %Y-%m-%d of the Persian date, %T
// %H:%M:%S, %R %H:%M, %D %m/%d/%y, %x %Y/%m/%d, %X %H:%M:%S, %c "%a %b %e %H:%M:%S %Y" (GNU
// date's in the C locale), %a the weekday's short name where CLDR has one for the name set
// (Latin: Sat Sun ... Fri) and its full name (%A) otherwise, %b and %h the month's name (%B:
// CLDR's short names of the Persian months are the full ones), %s the seconds since
// 1970-01-01 00:00 UTC, %z the zone's offset (+0330), %:z the same with a colon (+03:30), %Z
// the zone's abbreviation, %n a newline, %t a tab, %o the Hijri month's source. Every other
// "%" sequence stays as it is.
std::string rewritePattern(std::string_view pattern, const PatternValues& values);

// Whether rewriting the pattern needs values of the day or the moment (%s %z %:z %Z, %a in
// Latin letters, %c), so that it is rewritten for each date rather than once.
bool needsValues(std::string_view pattern, NameSet names);

// Whether a pattern in the library's conversions needs a time of day (%H %M %S %I %p).
bool needsTime(std::string_view libraryPattern);

// The Gregorian forms of a moment that date -I and -R write: 2026-12-22, 2026-12-22T08+03:30,
// 2026-12-22T08:30+03:30, 2026-12-22T08:30:00+03:30, and RFC 5322's
// "Tue, 22 Dec 2026 08:30:00 +0330".
std::string gregorianStamp(const Moment& moment, Stamp stamp);

// The pattern of the same forms for the Persian date (--persian-iso):
// 1405-10-01T08:30:00+03:30 and the shorter ones; RFC 5322 has no Persian form.
std::string_view persianStampPattern(Stamp stamp);

}  // namespace pdate

// SPDX-License-Identifier: MIT
// fmt::formatter for persian::date and persian::arithmetic_date: the text after the colon is a
// pattern of persian::format (FormatPersianDate's %Y %m %d %-m %-d %B %A %j %%), with ASCII
// digits and Persian letters; "{}" is the written form, persian::to_string. A pattern cannot
// hold "}", which ends it. A conversion persian::format does not know ("{:%Q}", "{:%H}") is a
// fmt::format_error: thrown by fmt::format(fmt::runtime(...)), and an error of the compilation
// for a format string fmt checks at compile time.
//
//   fmt::format("{}", persian::date{1403, 12, 30});               // "1403/12/30"
//   fmt::format("{:%A %-d %B %Y}", persian::date{1404, 1, 1});    // "جمعه 1 فروردین 1404"
//
// Only this header needs fmt (Debian: libfmt-dev); a program that includes it links fmt itself
// (CMake: fmt::fmt), and <persiandate/date.h> alone needs nothing of it.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <fmt/format.h>

#include <persiandate/date.h>

template <modPersianDate::PersianCalendarRule Rule>
struct fmt::formatter<persian::basic_date<Rule>, char>
    : persian::detail::dateFormatter<Rule, fmt::format_error> {};

#endif  // PERSIANDATE_CXX20

// SPDX-License-Identifier: MIT
// Host services that need the desktop: date text in the user's regional format and the
// message box. Built on Qt Widgets.
#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include <persiandate/modHost.h>

class QWidget;

namespace modHostUi {

// The title of the application's windows and message boxes.
inline constexpr const char* ApplicationTitle = "Persian Date";

// The short date format of a locale, always with the full year: a two-digit year ("yy") is
// widened to four, so that 1999 and 9999 never read alike. The C/POSIX locale reads M/d/yyyy.
QString ShortDateFormat(const QLocale& locale);
// A date format with every run of 'y' outside quoted literals widened to "yyyy".
QString WithFullYear(const QString& format);

// A date value's text in the short date format of the user's regional settings
// (QLocale::system()), or of the given locale; 2008-08-14 reads 8/14/2008 under the C locale.
// The zero date value is a date like any other and reads 12/30/1899 there. A value that is no
// date gives the empty text.
std::u16string DateToText(modHost::DateValue date);
std::u16string DateToText(modHost::DateValue date, const QLocale& locale);

// A modal message box with the information icon, an OK button and the application's title.
void MessageBox(QWidget* parent, std::u16string_view text);

// UTF-16 text between the module and Qt.
inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string fromQString(const QString& text) {
    return text.toStdU16String();
}

}  // namespace modHostUi

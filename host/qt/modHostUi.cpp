// SPDX-License-Identifier: MIT
#include "modHostUi.h"

#include <QDate>
#include <QMessageBox>

namespace modHostUi {

QString ShortDateFormat(const QLocale& locale) {
    // The fixed C pattern already has the full year, so it skips the widening.
    if (locale.language() == QLocale::C) return QStringLiteral("M/d/yyyy");
    return WithFullYear(locale.dateFormat(QLocale::ShortFormat));
}

QString WithFullYear(const QString& format) {
    QString widened;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote flips the state and is copied too, so a doubled quote flips it twice and leaves
        // it as it was.
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u'y') {
            widened += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u'y') ++i;
        // The whole run of y has been consumed by now, so it is replaced once: d/M/yy gives
        // d/M/yyyy, and yyyy stays yyyy.
        widened += QStringLiteral("yyyy");
    }
    return widened;
}

std::u16string DateToText(modHost::DateValue date, const QLocale& locale) {
    const modHost::CivilDate fields = modHost::DateFields(date);
    // DateFields gives month 0 only for a value that is no date.
    if (fields.Month == 0) return {};
    const QDate day(fields.Year, fields.Month, fields.Day);
    return fromQString(locale.toString(day, ShortDateFormat(locale)));
}

std::u16string DateToText(modHost::DateValue date) {
    return DateToText(date, QLocale::system());
}

void MessageBox(QWidget* parent, std::u16string_view text) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(ApplicationTitle), toQString(text),
                    QMessageBox::Ok, parent);
    // Blocks until the user closes the box, so the box can live on the stack.
    box.exec();
}

}  // namespace modHostUi

#pragma once

#include <QLocale>

#include <string>

// The locale's digit-group separator as UTF-8, or "," when the locale has none.
inline std::string LocaleThousandsSeparator(const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    return separator.isEmpty() ? std::string(",") : separator.toStdString();
}

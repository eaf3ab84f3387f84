/*
 * Asks the Qt library in use where its translations are installed.
 */
#include "QtTranslations.h"

#include <QLibraryInfo>

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

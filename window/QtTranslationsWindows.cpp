#include "QtTranslations.h"

#include <QCoreApplication>

// Qt's own idea of the folder is its build's prefix, outside the program's folder.
QString QtTranslationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

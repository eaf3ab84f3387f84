#include "DialogFont.h"

#include <QFontDatabase>
#include <QStringList>

void UseDialogFont() { }

// Windows has "MS Sans Serif" as a bitmap face, but Qt asks bitmap faces for a size by
// their character height where it lists them by their cell height, and so gets the 10-pt
// strike for 8 pt, which clips the captions. Windows' TrueType edition of the face,
// "Microsoft Sans Serif", has the same 8-pt metrics. Where neither is there (Wine has only
// a bitmap face of the name) a narrow sans stands in, as on Linux.
QFont DialogFont(const QFont& designed)
{
    QFont font = designed;
    if (QFontDatabase::isSmoothlyScalable(designed.family()))
        return font;
    if (QFontDatabase::hasFamily(DialogFaceFamily()))
        font.setFamilies({DialogFaceFamily()});
    else
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    return font;
}

QString DialogFaceFamily()
{
    return QStringLiteral("Microsoft Sans Serif");
}

bool DialogFaceAvailable(double)
{
    return QFontDatabase::hasFamily(DialogFaceFamily());
}

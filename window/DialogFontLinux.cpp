#include "DialogFont.h"

#include <QApplication>
#include <QFile>

#include <fontconfig/fontconfig.h>

namespace {

// Debian's fonts-wine has a face of the dialog face's name and metrics, outside the
// folders fontconfig searches, with bitmaps for one size only.
constexpr const char* DialogFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

} // namespace

// A scaled screen takes a scalable narrow sans instead of the dialog face, as does a
// system without fonts-wine: both keep every caption whole. The face goes to fontconfig by
// its absolute path before Qt first lists the fonts: Qt's addApplicationFont() would also
// make fontconfig open ":/non-existent", relative to the current folder.
void UseDialogFont()
{
    if (qApp->devicePixelRatio() == 1.0)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(DialogFaceFile));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                                QStringLiteral("Arial Narrow")});
}

QFont DialogFont(const QFont& designed)
{
    return designed;
}

QString DialogFaceFamily()
{
    return QStringLiteral("MS Sans Serif");
}

bool DialogFaceAvailable(double devicePixelRatio)
{
    return devicePixelRatio == 1.0 && QFile::exists(QString::fromLatin1(DialogFaceFile));
}

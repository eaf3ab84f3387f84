#include "U_Vorlands.h"

#include "Courses.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QWindow>

#include <utility>

namespace {

// Every line of the list is this many pixels high, whatever the font asks for.
constexpr int ListItemHeight = 13;

class TFixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListItemHeight};
    }
};

} // namespace

TForm1::TForm1(std::string thousandsSep, QWidget* parent)
    : QWidget(parent)
    , thousandsSep_(std::move(thousandsSep))
{
    setupUi(this);
    move(TForm1FrameGeometry.topLeft());
    setBackgroundRole(QPalette::Button);
    ListBox1->setItemDelegate(new TFixedHeightDelegate(ListBox1));

    auto* copy = new QAction(tr("Copy"), ListBox1);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    ListBox1->addAction(copy);
    connect(copy, &QAction::triggered, this, &TForm1::CopyLines);

    connect(SolveBtn, &QPushButton::clicked, this, &TForm1::SolveBtnClick);
    SolveBtn->setFocus();
}

void TForm1::SolveBtnClick()
{
    ListBox1->clear();
    Holes = HolesEdt->Value();
    TotalPar = ParEdt->Value();
    FindCourses(Holes, TotalPar, [this](std::string_view line) {
        ListBox1->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }, thousandsSep_);
}

void TForm1::CopyLines() const
{
    QStringList lines;
    for (int row = 0; row < ListBox1->count(); ++row)
        lines << ListBox1->item(row)->text();
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window manager's frame is known only once the window is on screen.
    if (!frameFitted_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        FitFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FitFrame()
{
    // Once only: after that the size is the user's.
    frameFitted_ = true;
    const QSize frame = frameGeometry().size() - size();
    resize(TForm1FrameGeometry.size() - frame);
    move(TForm1FrameGeometry.topLeft());
}

std::string LocaleThousandsSeparator(const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    return separator.isEmpty() ? std::string(",") : separator.toStdString();
}

// Debian's fonts-wine holds a face of that name and metrics, loaded from there when the
// system does not list it. It has bitmaps for one size only, so a scaled screen takes a
// scalable narrow sans instead, as does a system without fonts-wine: both keep every
// caption whole.
void UseDialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (qApp->devicePixelRatio() == 1.0 && !QFontDatabase::families().contains(family))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans Narrow"),
                                        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Arial Narrow")});
}

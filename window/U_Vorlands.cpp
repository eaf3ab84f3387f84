#include "U_Vorlands.h"

#include "Courses.h"
#include "DialogFont.h"
#include "Summary.h"
#include "SummaryAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

#include <string>
#include <utility>

namespace {

// Every line of the list is as high as the form says (its "itemHeight"), whatever the font
// asks for.
class TFixedHeightDelegate : public QStyledItemDelegate
{
public:
    TFixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , height_(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

TForm1::TForm1(std::string thousandsSep, QWidget* parent)
    : QWidget(parent)
    , thousandsSep_(std::move(thousandsSep))
{
    setupUi(this);
    setFont(DialogFont(font()));
    move(DesignedFrame().topLeft());
    setBackgroundRole(QPalette::Button);
    ListBox1->setItemDelegate(new TFixedHeightDelegate(ListBox1->property("itemHeight").toInt(), ListBox1));
    // Its texts read left to right, in a form mirrored by -reverse too: a line that starts
    // with digits would otherwise be laid out right to left there.
    for (QWidget* text :
         {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
          static_cast<QWidget*>(Label3), static_cast<QWidget*>(SolveBtn), static_cast<QWidget*>(ListBox1)})
        text->setLayoutDirection(Qt::LeftToRight);

    // The list copies like a list: its context menu and keys have Copy and Select All,
    // in Qt's own words for them (and so in the user's language).
    auto* copy = new QAction(QCoreApplication::translate("QLineEdit", "&Copy"), ListBox1);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &TForm1::CopyLines);
    auto* selectAll = new QAction(QCoreApplication::translate("QLineEdit", "Select All"), ListBox1);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    connect(selectAll, &QAction::triggered, ListBox1, &QListWidget::selectAll);
    ListBox1->addActions({copy, selectAll});
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);

    ListBox1->installEventFilter(this);
    summaryAnnouncer_ = MakeSummaryAnnouncer(this);
    connect(SolveBtn, &QPushButton::clicked, this, &TForm1::SolveBtnClick);
    // The hint under the button, which a press replaces, is what a screen reader says of
    // the button until then.
    SolveBtn->setAccessibleDescription(Label3->text());
    SolveBtn->setFocus();
}

void TForm1::SolveBtnClick()
{
    // A press by the mouse or a key takes the focus from an entry, which clamps its text on
    // the way; one through accessibility (a screen reader's press action) leaves it where it
    // is. Either way the search takes the values the entries hold once left, never a course
    // the window does not allow.
    HolesEdt->ClampText();
    ParEdt->ClampText();
    ListBox1->clear();
    Holes = HolesEdt->Value();
    TotalPar = ParEdt->Value();
    const auto append = [this](std::string_view line) {
        ListBox1->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
    FindCourses(Holes, TotalPar, append, thousandsSep_);
    const QString before = Label3->text();
    const CourseTotals found = CountCourses(Holes, TotalPar);
    Label3->setText(
        QString::fromStdString(CourseSummary(Holes, TotalPar, found.mixes, found.arrangements, thousandsSep_, "\n")));
    // The summary reaches a screen reader while the focus stays on the button: as a
    // notification and the label's new text (AnnounceSummary), and as the button's
    // description, which a screen reader speaks when the focus comes back to it.
    AnnounceSummary(Label3, before, summaryAnnouncer_);
    SolveBtn->setAccessibleDescription(Label3->text());
}

QRect TForm1::DesignedFrame() const
{
    return property("designedFrame").toRect();
}

void TForm1::CopyLines() const
{
    // The selected lines in their order, or all of them when none is selected, each with
    // its line end, so that a paste gives whole lines.
    const bool all = ListBox1->selectedItems().isEmpty();
    QString text;
    for (int row = 0; row < ListBox1->count(); ++row)
        if (all || ListBox1->item(row)->isSelected())
            text += ListBox1->item(row)->text() + u'\n';
    QGuiApplication::clipboard()->setText(text);
}

void TForm1::showEvent(QShowEvent* event)
{
    // The panel's statement, kept by the form as Memo1's "statement", goes in now that
    // the panel has its final size and font: set while the window was hidden it would be
    // laid out twice, once at the panel's initial width and again when it is shown.
    if (Memo1->document()->isEmpty())
        Memo1->setPlainText(Memo1->property("statement").toString());
    QWidget::showEvent(event);
    // The window manager's frame is known only once the window is on screen.
    if (!frameFitted_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the list by a key, a screen reader is told of its current line after the
    // list itself: Qt tells of the line first, as it makes it current on the way in, and
    // then of the list, which a screen reader speaks last, so the first line went unheard.
    if (watched == ListBox1 && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        QTimer::singleShot(0, ListBox1, [list = ListBox1] {
            if (!list->hasFocus() || list->currentRow() < 0)
                return;
            QAccessibleEvent focus(list, QAccessible::Focus);
            focus.setChild(list->currentRow());
            QAccessible::updateAccessibility(&focus);
        });
    }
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
    resize(DesignedFrame().size() - frame);
    move(DesignedFrame().topLeft());
}

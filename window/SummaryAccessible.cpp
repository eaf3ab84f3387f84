/*
 * Lets a screen reader read a label marked "summary" as text and hear it through a notification
 * widget. The factory picks the interface from the object's type and dynamic properties, so these
 * must be set before Qt first asks for one. For an announcement the caller changes the label
 * first, then passes the old text, as the new one is read from the label.
 */
#include "SummaryAccessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace {

class TSummaryAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TSummaryAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Text() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast comes before the conversion to void*, as this second base lies at another
        // address than the object's start.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text with no caret and no selection of its own.
    QString text(int startOffset, int endOffset) const override
    {
        // The end is exclusive: offsets 2 and 5 give the three characters at 2, 3 and 4.
        return Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    // The whole text is one run without attributes: 12 characters give the range 0 to 12.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // Read from the label at each call, so no copy can go stale; the cast holds because the
    // constructor takes only a QLabel.
    QString Text() const { return static_cast<QLabel*>(widget())->text(); }
};

} // namespace

QAccessibleInterface* SummaryAccessibleFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property("summary").toBool())
        return new TSummaryAccessible(label);
    auto* widget = qobject_cast<QWidget*>(object);
    // The announcer: a notification, whose name is the summary it tells.
    if (widget && widget->property("summaryAnnouncer").toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

QWidget* MakeSummaryAnnouncer(QWidget* parent)
{
    auto* announcer = new QWidget(parent);
    announcer->setProperty("summaryAnnouncer", true);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, or it would appear along with its parent, still without a name.
    announcer->hide();
    return announcer;
}

void AnnounceSummary(QLabel* label, const QString& before, QWidget* announcer)
{
    // Reported as one replacement from offset 0, old text whole for new, with no search for the
    // part that differs.
    QAccessibleTextUpdateEvent event(label, 0, before, label->text());
    QAccessible::updateAccessibility(&event);
    // Shown anew with each summary: a notification is spoken when it appears.
    announcer->hide();
    // Named while hidden, so the name is in place when the widget appears.
    announcer->setAccessibleName(label->text());
    announcer->show();
}

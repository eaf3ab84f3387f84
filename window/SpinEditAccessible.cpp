/*
 * Presents a spin entry to assistive technology as one object with a value and an editable line of
 * text. Questions about text, caret and selection are answered straight from the inner line edit,
 * and caret and selection are also set there. Changes to the text or the value go to the TSpinEdit
 * instead, so that they can't bypass its rules. The factory at the end makes such an object for a
 * TSpinEdit and declines everything else. No copy of the text or value is kept here, so each
 * answer reflects the widget at that moment.
 */
#include "SpinEditAccessible.h"

#include "TSpinEdit.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include <limits>

// Reads the entry's editor as Qt reads a line edit; what changes the text or the value
// goes through the entry's own rules.
class TSpinEditAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TSpinEditAccessible(TSpinEdit* edit)
        : QAccessibleWidget(edit, QAccessible::SpinBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is read out as the text stands in the editor, even half typed, while
        // currentValue gives the number the entry makes of it.
        return t == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface is a separate base class with its own address inside the object, so the
        // pointer must be cast to the very base asked for before it becomes void*; a plain "this"
        // would make the caller use the wrong function table.
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    // Text that is no number, such as an empty entry or a lone "-", is reported as the minimum,
    // because Value() falls back to it.
    QVariant currentValue() const override { return Edit()->Value(); }
    QVariant maximumValue() const override { return Edit()->MaxValue(); }
    QVariant minimumValue() const override { return Edit()->MinValue(); }
    QVariant minimumStepSize() const override { return Edit()->Increment(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool isNumber = false;
        // Read as a double so that a fraction or a number beyond 32 bits reaches SetNearest as it
        // is; what can't be converted arrives there as NaN.
        const double number = value.toDouble(&isNumber);
        Edit()->SetNearest(isNumber ? number : std::numeric_limits<double>::quiet_NaN());
    }

    // Deleting is replacing a range with nothing, and inserting is replacing an empty range, so
    // all three edits take the same path.
    void deleteText(int startOffset, int endOffset) override { Edit()->ReplaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { Edit()->ReplaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        Edit()->ReplaceText(startOffset, endOffset, text);
    }

    // The text as the editor shows it, a single line without attributes or a second
    // selection.
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 1 to 3 of "1234" gives "23". Without the test a reversed
        // range could give the length -1, which mid takes as all the rest.
        return startOffset > endOffset ? QString() : Editor()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Editor()->text().size()); }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override { Editor()->setCursorPosition(position); }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Editor()->hasSelectedText()) {
            *startOffset = Editor()->selectionStart();
            *endOffset = Editor()->selectionEnd();
        }
    }
    // The editor has a single selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Any index but 0 is ignored. The editor wants a length, not an end: offsets 1 and 3
        // select two characters.
        if (selectionIndex == 0)
            Editor()->setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Editor()->deselect();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The editor scrolls to keep its caret in view, so visiting the end and then the start
        // brings the substring in; the caret stays at startIndex.
        Editor()->setCursorPosition(endIndex);
        Editor()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    // -2 is AT-SPI's word for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), type, startOffset, endOffset);
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point comes in screen coordinates, the editor expects its own.
        return Editor()->cursorPositionAt(Editor()->mapFromGlobal(point));
    }
    // Measured from the caret, the one place the editor tells (its box reaches five pixels
    // to the caret's left): the text is a number, laid out left to right.
    QRect characterRect(int offset) const override
    {
        const QString shown = Editor()->text();
        // The offset just past the last character is a valid caret place but has no character, so
        // its rectangle is empty.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Editor()->font());
        const int caret = Editor()->cursorPosition();
        const int caretX = Editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
        // With "1234" and the caret at 2, offset 3 lies the width of "3" to the right of the
        // caret, and offset 0 the width of "12" to its left. At the caret itself the distance is
        // zero.
        const int x = offset >= caret ? caretX + metrics.horizontalAdvance(shown.mid(caret, offset - caret))
                                      : caretX - metrics.horizontalAdvance(shown.mid(offset, caret - offset));
        const QRect rect(x, Editor()->textMargins().top(), metrics.horizontalAdvance(shown.at(offset)),
                         metrics.height());
        return rect.translated(Editor()->mapToGlobal(QPoint(0, 0)));
    }

private:
    // The constructor takes only a TSpinEdit, so the cast needs no check.
    TSpinEdit* Edit() const { return static_cast<TSpinEdit*>(widget()); }
    // Qt gives the editor inside a spin box no interface of its own.
    QLineEdit* Editor() const { return Edit()->lineEdit(); }
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// The object's type decides, not the class name passed in, so classes derived from TSpinEdit are
// served too; a null result leaves the object to Qt's other factories.
QAccessibleInterface* SpinEditAccessibleFactory(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<TSpinEdit*>(object))
        return new TSpinEditAccessible(edit);
    return nullptr;
}

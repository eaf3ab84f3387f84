#include "TSpinEdit.h"

#include "SpinEditAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProxyStyle>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The repeat timing and a plain step with every modifier; everything else as the
// application's style draws and decides it.
class TSpinEditStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_SpinBox_ClickAutoRepeatThreshold:
            return TSpinEdit::RepeatDelayMs;
        case SH_SpinBox_ClickAutoRepeatRate:
            return TSpinEdit::RepeatIntervalMs;
        case SH_SpinBox_StepModifier:
            return Qt::NoModifier;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // The proxy must not own the application's style, hence the key, which makes it load
    // its own base; changing the style re-reads the repeat intervals.
    auto* style = new TSpinEditStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    // A click or Tab gives the focus, the wheel does not.
    setFocusPolicy(Qt::StrongFocus);
    // Qt's own interface for spin boxes would let a screen reader put in any text and
    // any value; installing it again is a no-op.
    QAccessible::installFactory(SpinEditAccessibleFactory);
    // The editor checks every change against validate(), so a paste or a middle-click
    // that brings in a character typing would refuse is undone, and it says so.
    connect(lineEdit(), &QLineEdit::inputRejected, this, &TSpinEdit::Beep);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::NoteText);
    lineEdit()->setAcceptDrops(true);
    lineEdit()->installEventFilter(this);
    setValue(0);
}

std::int32_t TSpinEdit::Value() const
{
    const QString text = lineEdit()->text();
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        i = 1;
    if (i == text.size())
        return minValue_;
    // Accumulating one past the 32-bit range is enough to know where the number lies.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return minValue_;
        magnitude = std::min(magnitude * 10 + (c - u'0'), Int32Max + 1);
    }
    return static_cast<std::int32_t>(std::clamp(negative ? -magnitude : magnitude, Int32Min, Int32Max));
}

void TSpinEdit::setValue(std::int32_t value)
{
    // The same text again would still be a removal and an insertion for a screen reader,
    // as at a step against a limit.
    const QString text = QString::number(Clamped(value));
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    setValue(Clamped(std::int64_t{Value()} + std::int64_t{steps} * increment_));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    return input.size() <= MaxTextLength && IsInsertAccepted(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // Both buttons always work; a step past a limit just stops there.
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Refused here, so it never reaches a default button either.
        event->accept();
        Beep();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Not a step here, and not a typed character either.
        event->ignore();
        return;
    default:
        break;
    }
    // With Ctrl held a key is a command (Ctrl+A, Ctrl+V...) that the editor never types,
    // whatever text the platform attaches to it; with Alt it would still be typed.
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (!command && !event->text().isEmpty() && !IsTypingAccepted(event->text())) {
        event->accept();
        Beep();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // Without the focus the wheel goes on to whatever lies under the entry.
    if (hasFocus())
        QAbstractSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Leaving the entry means going to another control of the window. A context menu takes
    // the focus only while it is open, and a window that is no longer active keeps its
    // focused control for when it is active again: both give the focus back to the entry.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    ClampText();
}

void TSpinEdit::ClampText()
{
    const std::int32_t value = Value();
    if (Clamped(value) != value)
        setValue(value);
}

bool TSpinEdit::ReplaceText(qsizetype from, qsizetype to, const QString& text)
{
    QString replaced = lineEdit()->text();
    from = std::clamp<qsizetype>(from, 0, replaced.size());
    to = to < 0 ? replaced.size() : std::clamp<qsizetype>(to, from, replaced.size());
    replaced.replace(from, to - from, text);
    if (!IsInsertAccepted(text) || replaced.size() > MaxTextLength) {
        Beep();
        return false;
    }
    lineEdit()->setText(replaced);
    lineEdit()->setCursorPosition(static_cast<int>(from + text.size()));
    return true;
}

bool TSpinEdit::SetNearest(double value)
{
    if (std::isnan(value)) {
        Beep();
        return false;
    }
    // Bounded first: a double beyond the 32-bit range has no int to round to.
    setValue(static_cast<std::int32_t>(std::lround(std::clamp(value, double{Int32Min}, double{Int32Max}))));
    return true;
}

std::int32_t TSpinEdit::Clamped(std::int64_t value) const
{
    // Tested one limit after the other rather than with std::clamp, which has no answer
    // for limits set the wrong way round: then a value below MinValue goes to it and any
    // other to MaxValue.
    if (minValue_ != maxValue_) {
        if (value < minValue_)
            return minValue_;
        if (value > maxValue_)
            return maxValue_;
    }
    return static_cast<std::int32_t>(std::clamp(value, Int32Min, Int32Max));
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Refused before the editor takes it, so that a drag source that moves its text
    // keeps it.
    if (watched == lineEdit() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString dropped = drop->mimeData()->text();
        if (!IsInsertAccepted(dropped) || lineEdit()->text().size() + dropped.size() > MaxTextLength) {
            drop->ignore();
            Beep();
            return true;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

bool TSpinEdit::IsTypingAccepted(const QString& typed) const
{
    // The characters that go into the text, and the control keys (Backspace, Tab,
    // Delete as 0x7f...) that edit it or move on.
    return std::all_of(typed.begin(), typed.end(), [&](QChar c) {
        return IsInsertAccepted(c) || (c.unicode() < 0x20 && c != u'\r') || c.unicode() == 0x7f;
    });
}

bool TSpinEdit::IsInsertAccepted(const QString& inserted) const
{
    const QString decimalPoint = locale().decimalPoint();
    return std::all_of(inserted.begin(), inserted.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c);
    });
}

void TSpinEdit::NoteText()
{
    const std::int32_t value = Value();
    if (value == lastValue_)
        return;
    lastValue_ = value;
    emit valueChanged(value);
    // As Qt's own spin boxes tell a screen reader of a new value.
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void TSpinEdit::Beep()
{
    QApplication::beep();
    emit beeped();
}

#include "TSpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

#include <algorithm>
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
    lineEdit()->setText(QString::number(Clamped(value)));
}

void TSpinEdit::stepBy(int steps)
{
    setValue(Clamped(std::int64_t{Value()} + std::int64_t{steps} * increment_));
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
        Refuse(event);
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
        Refuse(event);
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    const std::int32_t value = Value();
    if (Clamped(value) != value)
        setValue(value);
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

bool TSpinEdit::IsTypingAccepted(const QString& typed) const
{
    const QString decimalPoint = locale().decimalPoint();
    return std::all_of(typed.begin(), typed.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c)
            || (c.unicode() < 0x20 && c != u'\r') || c.unicode() == 0x7f; // 0x7f: Delete
    });
}

void TSpinEdit::Refuse(QKeyEvent* event)
{
    event->accept();
    QApplication::beep();
    emit beeped();
}

#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// An integer entry with an up/down button pair that keeps whatever the user typed until
// the focus leaves it.
//
// Reading Value() yields the text as a decimal integer ("+" or "-" allowed in front), or
// MinValue when the text is not one (empty, a lone sign, "1.5"); the read never clamps.
// Digits beyond the 32-bit range read as the nearest 32-bit number, so they still clamp
// to the nearer limit. The text is brought into [MinValue, MaxValue] when a value is set
// and when the focus goes to another control (not when a context menu opens, nor when
// another window becomes active); a text that is not a number is left as typed. Equal limits mean no limits; limits the wrong
// way round send a value below MinValue to MinValue and any other to MaxValue.
//
// The buttons, Up and Down step by Increment, and so does the wheel, but only while the
// entry has the focus (the wheel never gives it the focus); a held button repeats after
// 400 ms, then every 100 ms. Typing accepts digits, "+", "-", the locale's decimal
// separator and control keys other than Enter; any other key, and Enter, is refused with
// a beep and leaves the text as it was. Pasted, middle-clicked and dropped text follows
// the same rule: inserted whole when every character of it could be typed, otherwise
// refused with one beep and nothing changed.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(int Value READ Value WRITE setValue NOTIFY valueChanged USER true)

public:
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;
    // The longest text the entry takes: room for any 32-bit value it reads (eleven
    // characters) with leading zeros to spare. A key, paste or drop that would make it
    // longer is refused whole, with a beep, so no value is ever cut short; without a bound
    // each key would lay out and draw ever more text.
    static constexpr int MaxTextLength = 100;

    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t MinValue() const { return minValue_; }
    std::int32_t MaxValue() const { return maxValue_; }
    std::int32_t Increment() const { return increment_; }
    std::int32_t Value() const;

    // The limits alone: the text is not touched until a value is set or the focus leaves.
    void setMinValue(std::int32_t value) { minValue_ = value; }
    void setMaxValue(std::int32_t value) { maxValue_ = value; }
    void setIncrement(std::int32_t value) { increment_ = value; }
    // Shows `value` brought into the limits.
    void setValue(std::int32_t value);
    // Brings the text into the limits, as leaving the entry does: a number outside them
    // becomes the nearer limit; a text that is not a number stays as it is.
    void ClampText();
    // Puts `text` in place of the characters from `from` to `to` (offsets past the text
    // are taken as its end), as a paste over them would: refused with a beep, the text as
    // it was, when a character of `text` could not be typed or the text would grow longer
    // than MaxTextLength. Returns whether it went in.
    bool ReplaceText(qsizetype from, qsizetype to, const QString& text);
    // Shows `value` rounded and brought into the limits, whatever its size; NaN is refused
    // with a beep. Returns whether the value was taken.
    bool SetNearest(double value);

    void stepBy(int steps) override;

    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // Emitted with each refused key, paste or drop, right after the beep.
    void beeped();
    // Emitted when Value() reads something else than before, however the text changed; a
    // screen reader hears of it too.
    void valueChanged(int value);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A screen reader edits the text through the editor.
    friend class TSpinEditAccessible;

    std::int32_t Clamped(std::int64_t value) const;
    bool IsTypingAccepted(const QString& typed) const;
    bool IsInsertAccepted(const QString& inserted) const;
    void Beep();
    void NoteText();

    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 0;
    std::int32_t increment_ = 1;
    std::int32_t lastValue_ = 0;
};

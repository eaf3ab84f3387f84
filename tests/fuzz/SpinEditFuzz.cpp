// Arbitrary key streams into the spin edit: typing, Up and Down, Enter, editing keys,
// focus in and out, values set, wheel turns and drops of text. After every focus loss the
// text is either a decimal integer within the limits or not a decimal integer at all,
// Value() always follows the reading rules, checked against a reading of our own in 128
// bits, and the text never grows past the longest the entry takes.
#include "TSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// 128 bits hold every product and reading here without overflow.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

void Check(bool condition, const char* what, const QString& text)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s, text \"%s\"\n", what, qPrintable(text));
        std::abort();
    }
}

// The text as a decimal integer, saturated to 64 bits, or nothing when it is not one.
std::optional<Int128> Decimal(const QString& text)
{
    qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    Int128 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        if (magnitude < (Int128{1} << 64))
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    return text.startsWith(u'-') ? -magnitude : magnitude;
}

struct Fixture
{
    int argc = 1;
    char name[16] = "spinedit_fuzz";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    TSpinEdit edit;
};

Fixture* fixture = nullptr;

void Key(TSpinEdit& edit, int key, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&edit, &release);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    TSpinEdit& edit = fixture->edit;
    // Small limits mostly, as the window's, but any order and sign.
    const std::int32_t min = static_cast<std::int8_t>(data[0]);
    const std::int32_t max = static_cast<std::int8_t>(data[1]) * 3;
    edit.setMinValue(min);
    edit.setMaxValue(max);
    edit.setValue(0);
    data += 2;
    size -= 2;

    static const char typable[] = "0123456789+-.,a \x7f";
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t op = data[i];
        switch (op % 18) {
        case 0:
            Key(edit, Qt::Key_Up, {});
            break;
        case 1:
            Key(edit, Qt::Key_Down, {});
            break;
        case 2: {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&edit, &out);
            const QString text = edit.text();
            const std::optional<Int128> value = Decimal(text);
            if (value && min < max)
                Check(*value >= min && *value <= max, "within the limits after focus loss", text);
            // Limits the wrong way round: below MinValue goes to it, all else to MaxValue.
            if (value && min > max)
                Check(*value == min || *value == max, "at a limit after focus loss", text);
            break;
        }
        case 3: {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(&edit, &in);
            break;
        }
        case 4:
            Key(edit, Qt::Key_Return, QStringLiteral("\r"));
            break;
        case 5:
            Key(edit, Qt::Key_Backspace, QStringLiteral("\b"));
            break;
        case 6:
            Key(edit, Qt::Key_Home, {});
            break;
        case 7:
            Key(edit, Qt::Key_Left, {});
            break;
        case 8:
            Key(edit, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
            break;
        case 9: {
            std::int32_t value = 0;
            const std::size_t n = size - i - 1 < 4 ? size - i - 1 : 4;
            std::memcpy(&value, data + i + 1, n);
            i += n;
            edit.setValue(value);
            break;
        }
        case 10: {
            const QPoint at = edit.rect().center();
            QWheelEvent wheel(at, edit.mapToGlobal(at), {}, {0, op & 0x80 ? 120 : -120}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&edit, &wheel);
            break;
        }
        case 11: {
            // The next bytes, up to a count taken from this one, dropped as text: long
            // runs reach the longest text.
            const std::size_t n = std::min<std::size_t>(size - i - 1, (op >> 5) * 40);
            QString dropped;
            for (std::size_t k = 0; k < n; ++k)
                dropped += QChar(typable[data[i + 1 + k] % (sizeof typable - 1)]);
            i += n;
            QMimeData mime;
            mime.setText(dropped);
            QLineEdit* editor = edit.findChild<QLineEdit*>();
            const QPointF at = editor->rect().center();
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &drop);
            break;
        }
        default: {
            const char c = typable[(op >> 4) % (sizeof typable - 1)];
            Key(edit, c == '\x7f' ? Qt::Key_Delete : Qt::Key_unknown, QString(QChar(c)));
            break;
        }
        }
        // The reading rules, whatever the text is now.
        const QString text = edit.text();
        const std::optional<Int128> value = Decimal(text);
        const Int128 expected = !value ? min : *value > INT32_MAX ? INT32_MAX : *value < INT32_MIN ? INT32_MIN : *value;
        Check(edit.Value() == expected, "Value follows the text", text);
        Check(text.size() <= TSpinEdit::MaxTextLength, "the text within the longest", text);
    }
    return 0;
}

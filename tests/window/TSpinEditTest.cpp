#include "TSpinEdit.h"
#include "BellCounter.h"
#include "WindowTestSupport.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformdrag.h>
#include <qpa/qplatformintegration.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace {

// How a test steps the entry, and how it puts text into it.
enum class StepBy { Key, Button, Wheel };
enum class InsertBy { CtrlV, ShiftInsert, MiddleClick, MenuPaste, Drop, ScreenReaderInsert, ScreenReaderReplace };

constexpr int Int32Max = std::numeric_limits<int>::max();
constexpr int Int32Min = std::numeric_limits<int>::min();

// The intervals of the timers `object` has running, as it set them.
QList<int> TimerIntervals(QObject* object)
{
    QList<int> intervals;
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(object))
        intervals << timer.interval;
    return intervals;
}

} // namespace

// A window with an entry for 1 to 19 and a button to take the focus away, driven
// through the window system as a user would.
class TSpinEditTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    TSpinEdit* edit = nullptr;
    QPushButton* other = nullptr;

    QLineEdit* line() const { return edit->findChild<QLineEdit*>(); }

    void Focus(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // Puts `text` into the entry as if typed over a selection of all of it.
    void Retype(const QString& text)
    {
        Focus(edit);
        line()->setText(text);
    }

    // Through the window, where Qt turns a right button press into a context menu.
    void RightClick(QPoint inLine)
    {
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, line()->mapTo(window.get(), inLine));
    }

    QPoint ButtonCentre(QStyle::SubControl button) const { return SpinButtonCentre(edit, button); }

private slots:
    // One window for every case, each with an entry and a button of its own: showing a
    // window and waiting for it to be active is what a case costs most, under Wine above
    // all.
    void initTestCase()
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 80);
    }

    void init()
    {
        edit = new TSpinEdit(window.get());
        edit->setGeometry(10, 10, 60, 22);
        edit->setMinValue(1);
        edit->setMaxValue(19);
        edit->setValue(18);
        other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(100, 10, 60, 25);
        edit->show();
        other->show();
        // The first control of the window has the focus, as in a window just shown.
        edit->setFocus();
        QVERIFY(ShowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
    }

    void cleanup()
    {
        delete edit;
        delete other;
        // A case may leave its window inactive; the next one starts from an active one.
        QApplication::processEvents();
    }

    void cleanupTestCase() { window.reset(); }

    void startsAtZeroWithNoLimits()
    {
        TSpinEdit fresh;
        QCOMPARE(fresh.text(), QStringLiteral("0"));
        QCOMPARE(fresh.MinValue(), 0);
        QCOMPARE(fresh.MaxValue(), 0);
        QCOMPARE(fresh.Increment(), 1);
        // Equal limits mean no limits.
        fresh.setValue(-5);
        QCOMPARE(fresh.text(), QStringLiteral("-5"));
    }

    void readsTheTextWithoutClamping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("in range") << "18" << 18;
        QTest::newRow("above") << "25" << 25;
        QTest::newRow("below") << "0" << 0;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("lone minus") << "-" << 1;
        QTest::newRow("lone plus") << "+" << 1;
        QTest::newRow("fraction") << "1.5" << 1;
        QTest::newRow("comma fraction") << "1,5" << 1;
        QTest::newRow("two signs") << "--3" << 1;
        QTest::newRow("sign after") << "3-" << 1;
        QTest::newRow("leading space") << " 5" << 1;
        QTest::newRow("trailing space") << "5 " << 1;
        QTest::newRow("hex") << "0x10" << 1;
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0665)) << 1;
        QTest::newRow("largest") << "2147483647" << Int32Max;
        QTest::newRow("one past largest") << "2147483648" << Int32Max;
        QTest::newRow("smallest") << "-2147483648" << Int32Min;
        QTest::newRow("one below smallest") << "-2147483649" << Int32Min;
        QTest::newRow("eleven digits") << "99999999999" << Int32Max;
        QTest::newRow("forty digits") << QString(40, u'9') << Int32Max;
        QTest::newRow("negative forty digits") << "-" + QString(40, u'9') << Int32Min;
        // clang-format on
    }

    void readsTheTextWithoutClamping()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        line()->setText(text);
        QCOMPARE(edit->Value(), value);
        QCOMPARE(edit->text(), text);
    }

    void clampsWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("above") << "25" << "19";
        QTest::newRow("far above") << "99999999999" << "19";
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("negative") << "-3" << "1";
        QTest::newRow("far below") << "-99999999999" << "1";
        QTest::newRow("minus zero") << "-0" << "1";
        QTest::newRow("at the top") << "19" << "19";
        // In range: kept exactly as typed, sign and zeros included.
        QTest::newRow("plus sign") << "+5" << "+5";
        QTest::newRow("leading zeros") << "007" << "007";
        // Not a number: its value is MinValue already, so it stays as typed.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("lone minus") << "-" << "-";
        QTest::newRow("fraction") << "1.5" << "1.5";
        // clang-format on
    }

    void clampsWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Retype(typed);
        QCOMPARE(edit->text(), typed);
        Focus(other);
        QCOMPARE(edit->text(), after);
    }

    void clampsWhenAValueIsSet_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("inside") << 1 << 19 << 7 << "7";
        QTest::newRow("above") << 1 << 19 << 25 << "19";
        QTest::newRow("below") << 1 << 19 << 0 << "1";
        QTest::newRow("smallest int") << 1 << 19 << Int32Min << "1";
        QTest::newRow("largest int") << 1 << 19 << Int32Max << "19";
        QTest::newRow("equal limits: none") << 5 << 5 << -40 << "-40";
        // The wrong way round: below MinValue goes to it, anything else to MaxValue.
        QTest::newRow("reversed, below both") << 10 << 1 << 0 << "10";
        QTest::newRow("reversed, between") << 10 << 1 << 5 << "10";
        QTest::newRow("reversed, at MinValue") << 10 << 1 << 10 << "1";
        QTest::newRow("reversed, above both") << 10 << 1 << 25 << "1";
        QTest::newRow("reversed, smallest int") << 10 << 1 << Int32Min << "10";
        // clang-format on
    }

    void clampsWhenAValueIsSet()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QString, text);
        edit->setMinValue(minimum);
        edit->setMaxValue(maximum);
        edit->setValue(value);
        QCOMPARE(edit->text(), text);
    }

    // A screen reader sets a value as a double (AT-SPI's SetCurrentValue), or anything a
    // variant holds.
    void screenReaderValueGoesToTheNearerLimit_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        constexpr double infinity = std::numeric_limits<double>::infinity();
        // clang-format off
        QTest::newRow("inside") << QVariant(7.0) << "7";
        QTest::newRow("rounded down") << QVariant(5.4) << "5";
        QTest::newRow("rounded up") << QVariant(5.6) << "6";
        QTest::newRow("an int") << QVariant(3) << "3";
        QTest::newRow("above") << QVariant(25.0) << "19";
        QTest::newRow("far above") << QVariant(1e12) << "19";
        QTest::newRow("far below") << QVariant(-1e12) << "1";
        QTest::newRow("infinity") << QVariant(infinity) << "19";
        QTest::newRow("minus infinity") << QVariant(-infinity) << "1";
        QTest::newRow("NaN: refused") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "18";
        QTest::newRow("not a number: refused") << QVariant(QStringLiteral("abc")) << "18";
        // clang-format on
    }

    void screenReaderValueGoesToTheNearerLimit()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        QAccessibleValueInterface* accessible = QAccessible::queryAccessibleInterface(edit)->valueInterface();
        accessible->setCurrentValue(value);
        QCOMPARE(edit->text(), text);
        QCOMPARE(accessible->currentValue().toInt(), edit->Value());
        QCOMPARE(beeped.count(), text == "18" ? 1 : 0);
    }

    // Qt gives the editor of a spin box no interface: the entry reads it itself.
    void screenReaderReadsTheText()
    {
        Retype(QStringLiteral("1234"));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QCOMPARE(text->characterCount(), 4);
        QCOMPARE(text->text(1, 3), QStringLiteral("23"));
        text->setCursorPosition(1);
        QCOMPARE(line()->cursorPosition(), 1);
        QCOMPARE(text->cursorPosition(), 1);
        text->setSelection(0, 1, 3);
        QCOMPARE(line()->selectedText(), QStringLiteral("23"));
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        // Each character's box lies on the editor, left of the next one's, and a point
        // inside it is found again at its offset.
        const QRect editor(line()->mapToGlobal(QPoint(0, 0)), line()->size());
        for (int i = 0; i < 4; ++i) {
            const QRect box = text->characterRect(i);
            QVERIFY2(editor.contains(box), qPrintable(QStringLiteral("character %1 at %2").arg(i).arg(box.x())));
            if (i > 0)
                QVERIFY(box.left() > text->characterRect(i - 1).left());
            QCOMPARE(text->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), i);
        }
        QCOMPARE(text->characterRect(4), QRect());
    }

    // A screen reader hears of each new value once, as a value, however the text changed,
    // and of nothing when an edit leaves the value as it was.
    void screenReaderHearsEachNewValueOnce()
    {
        static QList<QAccessible::Event> heard;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->object() && qobject_cast<TSpinEdit*>(event->object()))
                heard << event->type();
        });
        // Active as when a screen reader has asked for it; the platform keeps that flag.
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        Retype(QStringLiteral("18"));
        line()->end(false);
        heard.clear();
        // "1", then "" and "1" again (both read as the lower limit, 1), then "12".
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_2})
            QTest::keyClick(edit, key);
        const QList<QAccessible::Event> said = heard;
        const QString typed = edit->text();
        // A step against a limit changes nothing, and no text is removed and put back (Qt's
        // spin box itself tells of the value after every key step, changed or not).
        edit->setValue(19);
        heard.clear();
        QTest::keyClick(edit, Qt::Key_Up);
        const QList<QAccessible::Event> atLimit = heard;
        QAccessible::installUpdateHandler(nullptr);
        platform->setActive(false);
        QCOMPARE(typed, QStringLiteral("12"));
        QCOMPARE(said.count(QAccessible::ValueChanged), 2);
        QCOMPARE(said.count(QAccessible::NameChanged), 0);
        QCOMPARE(edit->text(), QStringLiteral("19"));
        for (const QAccessible::Event event :
             {QAccessible::TextRemoved, QAccessible::TextInserted, QAccessible::TextUpdated})
            QVERIFY2(!atLimit.contains(event), qPrintable(QString::number(event, 16)));
    }

    void stepsAndStopsAtTheLimits_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<StepBy>("how");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("after");
        for (const auto& [how, name] :
             {std::pair{StepBy::Key, "key"}, {StepBy::Button, "button"}, {StepBy::Wheel, "wheel"}}) {
            const QByteArray tag = name;
            // clang-format off
            QTest::newRow(tag + " up") << "5" << how << true << 1 << "6";
            QTest::newRow(tag + " down") << "5" << how << false << 1 << "4";
            QTest::newRow(tag + " up to the top") << "17" << how << true << 4 << "19";
            QTest::newRow(tag + " down to the bottom") << "3" << how << false << 4 << "1";
            QTest::newRow(tag + " up from empty") << "" << how << true << 1 << "2";
            QTest::newRow(tag + " down from above") << "25" << how << false << 1 << "19";
            QTest::newRow(tag + " up from above") << "25" << how << true << 1 << "19";
            QTest::newRow(tag + " up from far below") << "-99999999999" << how << true << 1 << "1";
            // The text reads as the 32-bit extreme; one step further must not wrap round.
            QTest::newRow(tag + " up from far above") << "99999999999" << how << true << 1 << "19";
            QTest::newRow(tag + " down from far below") << "-99999999999" << how << false << 1 << "1";
            // clang-format on
        }
    }

    void stepsAndStopsAtTheLimits()
    {
        QFETCH(QString, start);
        QFETCH(StepBy, how);
        QFETCH(bool, up);
        QFETCH(int, times);
        QFETCH(QString, after);
        Retype(start);
        QSignalSpy beeps(edit, &TSpinEdit::beeped);
        for (int i = 0; i < times; ++i) {
            switch (how) {
            case StepBy::Key:
                QTest::keyClick(window->windowHandle(), up ? Qt::Key_Up : Qt::Key_Down);
                break;
            case StepBy::Button:
                QTest::mouseClick(edit, Qt::LeftButton, {},
                                  ButtonCentre(up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
                break;
            case StepBy::Wheel: {
                const QPoint at = edit->rect().center();
                QWheelEvent wheel(at, edit->mapToGlobal(at), {}, {0, up ? 120 : -120}, Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(edit, &wheel);
                break;
            }
            }
        }
        QCOMPARE(edit->text(), after);
        QCOMPARE(beeps.count(), 0);
    }

    // A step is the entry's Increment, whatever its value, and still stops at the limits.
    void stepsByTheIncrement_data()
    {
        QTest::addColumn<int>("increment");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("5 up") << 5 << "5" << true << 1 << "10";
        QTest::newRow("5 down") << 5 << "12" << false << 1 << "7";
        QTest::newRow("3 up twice") << 3 << "2" << true << 2 << "8";
        QTest::newRow("5 up past the top") << 5 << "17" << true << 1 << "19";
        QTest::newRow("5 down past the bottom") << 5 << "3" << false << 1 << "1";
        QTest::newRow("largest up") << Int32Max << "5" << true << 1 << "19";
        QTest::newRow("largest down") << Int32Max << "5" << false << 1 << "1";
        // clang-format on
    }

    void stepsByTheIncrement()
    {
        QFETCH(int, increment);
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(int, times);
        QFETCH(QString, after);
        edit->setIncrement(increment);
        Retype(start);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window->windowHandle(), up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(edit->text(), after);
        Retype(start);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(edit, Qt::LeftButton, {},
                              ButtonCentre(up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
        QCOMPARE(edit->text(), after);
    }

    // A modifier does not turn a step into ten.
    void controlUpStepsByOne()
    {
        Retype(QStringLiteral("5"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("6"));
    }

    void typingAcceptsOnlyNumberKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // as X11 reports it with the key
        QTest::addColumn<bool>("beeps");
        QTest::addColumn<QString>("after"); // typed at the end of "18"
        // clang-format off
        QTest::newRow("digit") << int(Qt::Key_5) << "5" << false << "185";
        QTest::newRow("zero") << int(Qt::Key_0) << "0" << false << "180";
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << false << "18+";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << false << "18-";
        QTest::newRow("decimal point") << int(Qt::Key_Period) << "." << false << "18.";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << false << "1";
        QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << false << "8"; // typed at the start
        QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << false << "18";
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true << "18";
        QTest::newRow("capital") << int(Qt::Key_Z) << "Z" << true << "18";
        QTest::newRow("space") << int(Qt::Key_Space) << " " << true << "18";
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << true << "18";
        QTest::newRow("slash") << int(Qt::Key_Slash) << "/" << true << "18";
        QTest::newRow("e") << int(Qt::Key_E) << "e" << true << "18";
        QTest::newRow("non-ascii digit") << int(Qt::Key_unknown) << QString(QChar(0x0665)) << true << "18";
        QTest::newRow("return") << int(Qt::Key_Return) << "\r" << true << "18";
        QTest::newRow("enter") << int(Qt::Key_Enter) << "\r" << true << "18";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << "" << false << "18";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << "" << false << "18";
        // clang-format on
    }

    void typingAcceptsOnlyNumberKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, beeps);
        QFETCH(QString, after);
        Focus(edit);
        line()->setText(QStringLiteral("18"));
        if (key == Qt::Key_Delete)
            line()->home(false);
        else
            line()->end(false);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &release);
        QCOMPARE(edit->text(), after);
        QCOMPARE(beeped.count(), beeps ? 1 : 0);
    }

    // The decimal separator is the entry's locale's: a comma in German, where a full stop
    // is refused.
    void typingTakesTheLocalesDecimalSeparator()
    {
        edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
        Focus(edit);
        line()->setText(QStringLiteral("18"));
        line()->end(false);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        QTest::keyClicks(edit, QStringLiteral(",5."));
        QCOMPARE(edit->text(), QStringLiteral("18,5"));
        QCOMPARE(beeped.count(), 1);
    }

    // The same through the window system: the whole chain from key to text.
    void typedStringKeepsOnlyNumberCharacters()
    {
        Focus(edit);
        line()->selectAll();
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        for (char c : QByteArrayLiteral("1a2 b-3.x"))
            QTest::keyClick(window->windowHandle(), c);
        QCOMPARE(edit->text(), QStringLiteral("12-3."));
        QCOMPARE(beeped.count(), 4);
    }

    // At the longest text a key is refused like any other, and the text stays whole.
    void typingStopsAtTheLongestText()
    {
        Focus(edit);
        line()->selectAll();
        const QString longest = QStringLiteral("-") + QString(TSpinEdit::MaxTextLength - 3, u'0')
                                + QStringLiteral("18");
        for (QChar c : longest)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QCOMPARE(edit->text(), longest);
        QCOMPARE(edit->Value(), -18);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        QTest::keyClick(window->windowHandle(), '7');
        QCOMPARE(edit->text(), longest);
        QCOMPARE(beeped.count(), 1);
    }

    // Keys with Ctrl are commands, whatever text they carry; with Alt a letter is refused.
    void controlKeysAreCommandsNotTyping()
    {
        Focus(edit);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window->windowHandle(), '7');
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QCOMPARE(beeped.count(), 0);
        QTest::keyClick(window->windowHandle(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QCOMPARE(beeped.count(), 1);
    }

    void insertsOnlyWhatTypingWouldAccept_data()
    {
        QTest::addColumn<InsertBy>("route");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("accepted");
        const QString panelLine = QStringLiteral("A championship golf course has 18 holes.");
        for (const auto& [route, name] : {std::pair{InsertBy::CtrlV, "ctrl+v"},
                                          {InsertBy::ShiftInsert, "shift+insert"},
                                          {InsertBy::MiddleClick, "middle click"},
                                          {InsertBy::MenuPaste, "menu paste"},
                                          {InsertBy::Drop, "drop"},
                                          {InsertBy::ScreenReaderInsert, "screen reader's insert"},
                                          {InsertBy::ScreenReaderReplace, "screen reader's new contents"}}) {
            const QByteArray tag = name;
            // clang-format off
            QTest::newRow(tag + ": digits") << route << "12" << true;
            QTest::newRow(tag + ": sign and point") << route << "-1.5" << true;
            QTest::newRow(tag + ": digits then letters") << route << "12abc" << false;
            QTest::newRow(tag + ": a space") << route << "1 2" << false;
            QTest::newRow(tag + ": a newline") << route << "12\n" << false;
            QTest::newRow(tag + ": a tab") << route << "\t12" << false;
            QTest::newRow(tag + ": non-ascii digit") << route << QString(QChar(0x0665)) << false;
            QTest::newRow(tag + ": a line of the panel") << route << panelLine << false;
            QTest::newRow(tag + ": up to the longest text") << route << QString(TSpinEdit::MaxTextLength - 1, u'0') << true;
            QTest::newRow(tag + ": past the longest text") << route << QString(TSpinEdit::MaxTextLength, u'0') << false;
            // clang-format on
        }
    }

    // Into "7" after its last digit: the whole text goes in, or nothing and one beep.
    void insertsOnlyWhatTypingWouldAccept()
    {
        QFETCH(InsertBy, route);
        QFETCH(QString, inserted);
        QFETCH(bool, accepted);
        Retype(QStringLiteral("7"));
        line()->end(false);
        const QPoint end(line()->width() - 2, line()->height() / 2);
        BellCounter bells;
        QSignalSpy beeped(edit, &TSpinEdit::beeped);

        switch (route) {
        case InsertBy::Drop: {
            QMimeData data;
            data.setText(inserted);
            QWindow* handle = window->windowHandle();
            const QPoint at = line()->mapTo(window.get(), end);
            const QPlatformDragQtResponse over = QWindowSystemInterface::handleDrag(
                handle, &data, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, {});
            QVERIFY(over.isAccepted());
            const QPlatformDropQtResponse dropped = QWindowSystemInterface::handleDrop(
                handle, &data, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, {});
            // A refused drop tells its source so, and a source that moves keeps its text.
            QCOMPARE(dropped.isAccepted(), accepted);
            break;
        }
        case InsertBy::MiddleClick:
            if (!QApplication::clipboard()->supportsSelection())
                QSKIP("this display has no selection to paste with the middle button");
            QApplication::clipboard()->setText(inserted, QClipboard::Selection);
            QTest::mouseClick(line(), Qt::MiddleButton, {}, end);
            break;
        case InsertBy::CtrlV:
            QApplication::clipboard()->setText(inserted);
            QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            break;
        case InsertBy::ShiftInsert:
            QApplication::clipboard()->setText(inserted);
            QTest::keyClick(window->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case InsertBy::ScreenReaderInsert:
            QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(1, inserted);
            break;
        case InsertBy::ScreenReaderReplace:
            QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->replaceText(0, 1, "7" + inserted);
            break;
        case InsertBy::MenuPaste:
            QApplication::clipboard()->setText(inserted);
            OnNextContextMenu(edit, [](QMenu* menu) {
                if (!menu)
                    return;
                const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
                for (QAction* action : menu->actions())
                    if (action->text().startsWith(paste))
                        action->trigger();
            });
            RightClick(end);
            break;
        }
        QCOMPARE(edit->text(), accepted ? "7" + inserted : QStringLiteral("7"));
        QCOMPARE(beeped.count(), accepted ? 0 : 1);
        if (bells.isValid())
            QCOMPARE(bells.count(), accepted ? 0 : 1);
    }

    // The bell itself, as the X server rings it: once for each refused key, never for an
    // accepted one.
    void refusedKeysRingTheBell()
    {
        BellCounter bells;
        if (!bells.isValid())
            QSKIP("the bell is heard through X11 only");
        Focus(edit);
        for (char c : QByteArrayLiteral("5-+.0"))
            QTest::keyClick(window->windowHandle(), c);
        QTest::keyClick(window->windowHandle(), Qt::Key_Delete);
        QTest::keyClick(window->windowHandle(), Qt::Key_Up);
        QCOMPARE(bells.count(), 0);
        QTest::keyClick(window->windowHandle(), 'x');
        QCOMPARE(bells.count(), 1);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QTest::keyClick(window->windowHandle(), ' ');
        QCOMPARE(bells.count(), 3);
    }

    void wheelTurnsOnlyTheEntryWithTheFocus_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("focused, up") << true << 1 << "6";
        QTest::newRow("focused, down") << true << -1 << "4";
        QTest::newRow("focused, three up") << true << 3 << "8";
        QTest::newRow("elsewhere, up") << false << 1 << "5";
        QTest::newRow("elsewhere, down") << false << -1 << "5";
        // clang-format on
    }

    void wheelTurnsOnlyTheEntryWithTheFocus()
    {
        QFETCH(bool, focused);
        QFETCH(int, clicks);
        QFETCH(QString, after);
        edit->setValue(5);
        QWidget* holder = focused ? static_cast<QWidget*>(edit) : other;
        Focus(holder);
        for (int i = 0; i < std::abs(clicks); ++i)
            Wheel(edit, clicks > 0 ? 1 : -1);
        QCOMPARE(edit->text(), after);
        // The wheel never takes the focus, nor gives it away.
        QCOMPARE(QApplication::focusWidget(), holder);
    }

    // Opening the context menu is not leaving the entry: the text is clamped only once
    // the focus goes to another control.
    void contextMenuDoesNotClamp()
    {
        Retype(QStringLiteral("25"));
        QString seenWhileOpen;
        bool menuOpened = false;
        OnNextContextMenu(edit, [&](QMenu* menu) {
            menuOpened = menu != nullptr;
            seenWhileOpen = edit->text();
            if (menu)
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        RightClick(line()->rect().center());
        QVERIFY(menuOpened);
        QCOMPARE(seenWhileOpen, QStringLiteral("25"));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("25"));
        Focus(other);
        QCOMPARE(edit->text(), QStringLiteral("19"));
    }

    // The repeat's timing is read off the timers the entry sets, not off a clock, so a
    // busy machine cannot make it look wrong: the press steps at once and sets a 400 ms
    // timer, the first repeat replaces it with one of 100 ms that keeps stepping, and the
    // release leaves none.
    void holdingAButtonRepeatsAfterTheDelay()
    {
        edit->setMaxValue(1000);
        edit->setValue(1);
        QElapsedTimer clock;
        clock.start();
        QTest::mousePress(edit, Qt::LeftButton, {}, ButtonCentre(QStyle::SC_SpinBoxUp));
        QCOMPARE(edit->text(), QStringLiteral("2"));
        QCOMPARE(TimerIntervals(edit), QList<int>{TSpinEdit::RepeatDelayMs});
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("3"), 20000);
        const qint64 firstRepeat = clock.elapsed();
        QCOMPARE(TimerIntervals(edit), QList<int>{TSpinEdit::RepeatIntervalMs});
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("6"), 20000);
        QCOMPARE(TimerIntervals(edit), QList<int>{TSpinEdit::RepeatIntervalMs});
        QTest::mouseRelease(edit, Qt::LeftButton, {}, ButtonCentre(QStyle::SC_SpinBoxUp));
        QCOMPARE(TimerIntervals(edit), QList<int>{});
        const QString released = edit->text();
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), released);
        // And the delay is a delay: Qt's timers fire at most 5 % early, so only a wrong
        // one comes before half of it, however busy the machine.
        QVERIFY2(firstRepeat >= TSpinEdit::RepeatDelayMs / 2, qPrintable(QString::number(firstRepeat)));
        QCOMPARE(TSpinEdit::RepeatDelayMs, 400);
        QCOMPARE(TSpinEdit::RepeatIntervalMs, 100);
    }

    // Another window taking the focus is not leaving the entry: the text stays as typed
    // until the focus moves to another control of the entry's own window.
    void anotherWindowDoesNotClamp()
    {
        const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        Retype(QStringLiteral("25"));
        QWidget elsewhere;
        elsewhere.setGeometry(300, 300, 120, 60);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        if (!QTest::qWaitFor([&] { return elsewhere.isActiveWindow(); }, 5000) && wayland)
            QSKIP("the compositor did not activate the other window");
        QVERIFY(elsewhere.isActiveWindow());
        QCOMPARE(edit->text(), QStringLiteral("25"));
        window->activateWindow();
        if (!QTest::qWaitFor([&] { return window->isActiveWindow(); }, 5000) && wayland)
            QSKIP("the compositor did not give the activation back");
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("25"));
        Focus(other);
        QCOMPARE(edit->text(), QStringLiteral("19"));
    }
};

WINDOW_TEST_MAIN(TSpinEditTest)
#include "TSpinEditTest.moc"

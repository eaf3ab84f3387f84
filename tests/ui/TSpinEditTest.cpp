/*
 * Drives a TSpinEdit with clicks, keys and wheel turns and checks its text, its value and its
 * beeps. Qt Test calls init() before and cleanup() after every test function and every row of its
 * table, so each case starts with a new window, limits of 1 and 19 and the value 18. A function
 * whose name ends in _data fills the table that its namesake reads with QFETCH, by column name and
 * type. Text is either set straight into the inner line edit, which skips the handling of keys, or
 * typed as key events, which tests it.
 */
#include "TSpinEdit.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int Int32Max = std::numeric_limits<int>::max();
constexpr int Int32Min = std::numeric_limits<int>::min();

} // namespace

// A window with an entry for 1 to 19 and a button to take the focus away, driven
// through the window system as a user would.
class TSpinEditTest : public QObject
{
    Q_OBJECT

private:
    // Owns the entry and the button, which are its children. The two plain pointers are valid only
    // from init() to cleanup().
    std::unique_ptr<QWidget> window;
    TSpinEdit* edit = nullptr;
    QPushButton* other = nullptr;

    // The line edit inside the entry. Setting its text sends no key events, so a case can start
    // from text that typing would refuse.
    QLineEdit* line() const { return edit->findChild<QLineEdit*>(); }

    // Clicks the widget, then waits until it has the focus, since the change may arrive later than
    // the click. For the entry, the focus widget must be the entry itself and not its inner line
    // edit.
    void Focus(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // Puts `text` into the entry as if typed over a selection of all of it.
    void Retype(const QString& text)
    {
        // The focus comes first: the clamping cases need a focus that can leave, and the step
        // cases send their keys to whatever has it.
        Focus(edit);
        line()->setText(text);
    }

    QPoint ButtonCentre(QStyle::SubControl button) const { return SpinButtonCentre(edit, button); }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 80);
        edit = new TSpinEdit(window.get());
        edit->setGeometry(10, 10, 60, 22);
        edit->setMinValue(1);
        edit->setMaxValue(19);
        // The value is set once both limits are in place.
        edit->setValue(18);
        other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(100, 10, 60, 25);
        window->show();
        // Without a window manager nobody else activates it.
        window->activateWindow();
        // Key clicks are sent to the window and reach the focus widget, so no test may begin
        // before the window is active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void startsAtZeroWithNoLimits()
    {
        TSpinEdit fresh;
        QCOMPARE(fresh.text(), QStringLiteral("0"));
        QCOMPARE(fresh.MinValue(), 0);
        QCOMPARE(fresh.MaxValue(), 0);
        QCOMPARE(fresh.Increment(), 1);
        // Equal limits mean no limits.
        fresh.setValue(-5);
        // Had the limits of 0 and 0 been applied, the text would be 0.
        QCOMPARE(fresh.text(), QStringLiteral("-5"));
    }

    // The rows fall into three groups. A whole number in ASCII digits, with at most one leading
    // sign, reads as itself even outside 1 to 19. One too large for an int reads as the nearest
    // int. Anything else reads as 1, the minimum that init() sets.
    void readsTheTextWithoutClamping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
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
        // Forty digits are too many even for a 64-bit integer, so this row fails if the value is
        // merely read into a wider type and then cut down.
        QTest::newRow("forty digits") << QString(40, u'9') << Int32Max;
        QTest::newRow("negative forty digits") << "-" + QString(40, u'9') << Int32Min;
    }

    void readsTheTextWithoutClamping()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        line()->setText(text);
        QCOMPARE(edit->Value(), value);
        // Reading the value must leave the text as it was.
        QCOMPARE(edit->text(), text);
    }

    // A number outside the limits is replaced by the nearer limit, and other text is left alone.
    // The far rows pass through the nearest int first: 99999999999 reads as 2147483647 and then
    // becomes 19.
    void clampsWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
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
    }

    void clampsWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Retype(typed);
        // While the entry still has the focus, the typed text stands, even out of range.
        QCOMPARE(edit->text(), typed);
        Focus(other);
        QCOMPARE(edit->text(), after);
    }

    void clampsWhenAValueIsSet_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside") << 7 << "7";
        QTest::newRow("above") << 25 << "19";
        QTest::newRow("below") << 0 << "1";
        QTest::newRow("smallest int") << Int32Min << "1";
        QTest::newRow("largest int") << Int32Max << "19";
    }

    // Here the clamping is immediate: no focus has to leave.
    void clampsWhenAValueIsSet()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        edit->setValue(value);
        QCOMPARE(edit->text(), text);
    }

    void stepsAndStopsAtTheLimits_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("after");
        // The same eight cases for each way of stepping. The test takes `how` apart again by its
        // first and last word, so the wording here and the checks there must agree.
        for (const QString how : {"key", "button", "wheel"}) {
            const QByteArray tag = how.toLatin1();
            QTest::newRow(tag + " up") << "5" << how + " up" << 1 << "6";
            QTest::newRow(tag + " down") << "5" << how + " down" << 1 << "4";
            // Four steps from 17 give 18 and 19, and the last two change nothing.
            QTest::newRow(tag + " up to the top") << "17" << how + " up" << 4 << "19";
            QTest::newRow(tag + " down to the bottom") << "3" << how + " down" << 4 << "1";
            // Empty text counts as the minimum, 1, so one step up gives 2.
            QTest::newRow(tag + " up from empty") << "" << how + " up" << 1 << "2";
            // The step starts from the value as read, and the result is clamped: 25 - 1 is 24,
            // still above 19.
            QTest::newRow(tag + " down from above") << "25" << how + " down" << 1 << "19";
            QTest::newRow(tag + " up from above") << "25" << how + " up" << 1 << "19";
            // The text reads as the smallest int. One more is still far below the limits, so the
            // result is 1.
            QTest::newRow(tag + " up from far below") << "-99999999999" << how + " up" << 1 << "1";
        }
    }

    void stepsAndStopsAtTheLimits()
    {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(int, times);
        QFETCH(QString, after);
        Retype(start);
        const bool up = how.endsWith(QStringLiteral("up"));
        QSignalSpy beeps(edit, &TSpinEdit::beeped);
        for (int i = 0; i < times; ++i) {
            if (how.startsWith(QStringLiteral("key"))) {
                QTest::keyClick(window->windowHandle(), up ? Qt::Key_Up : Qt::Key_Down);
            } else if (how.startsWith(QStringLiteral("button"))) {
                QTest::mouseClick(edit, Qt::LeftButton, {}, ButtonCentre(up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
            } else {
                const QPoint at = edit->rect().center();
                // An angle of 120 is one notch of a usual mouse wheel, which makes one step.
                QWheelEvent wheel(at, edit->mapToGlobal(at), {}, {0, up ? 120 : -120}, Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(edit, &wheel);
            }
        }
        QCOMPARE(edit->text(), after);
        // Steps that are stopped by a limit are silent too.
        QCOMPARE(beeps.count(), 0);
    }

    // A modifier does not turn a step into ten.
    void controlUpStepsByOne()
    {
        Retype(QStringLiteral("5"));
        // Ten steps from 5 would end at the limit, 19, so a 6 proves a single step.
        QTest::keyClick(window->windowHandle(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("6"));
    }

    void typingAcceptsOnlyNumberKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beeps");
        QTest::addColumn<QString>("after"); // typed at the end of "18"
        QTest::newRow("digit") << int(Qt::Key_5) << "5" << false << "185";
        QTest::newRow("zero") << int(Qt::Key_0) << "0" << false << "180";
        // Each character is judged by itself and not by the text it makes: 18+ is no number, yet
        // the plus is let in.
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << false << "18+";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << false << "18-";
        QTest::newRow("decimal point") << int(Qt::Key_Period) << "." << false << "18.";
        // Backspace carries a control character as its text but must still work as an editing key,
        // without a beep.
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << false << "1";
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true << "18";
        QTest::newRow("capital") << int(Qt::Key_Z) << "Z" << true << "18";
        QTest::newRow("space") << int(Qt::Key_Space) << " " << true << "18";
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << true << "18";
        QTest::newRow("slash") << int(Qt::Key_Slash) << "/" << true << "18";
        QTest::newRow("e") << int(Qt::Key_E) << "e" << true << "18";
        QTest::newRow("non-ascii digit") << int(Qt::Key_unknown) << QString(QChar(0x0665)) << true << "18";
        QTest::newRow("return") << int(Qt::Key_Return) << "\r" << true << "18";
        QTest::newRow("enter") << int(Qt::Key_Enter) << "\r" << true << "18";
        // The page keys carry no text, so there is nothing to refuse. They must not step the value
        // either.
        QTest::newRow("page up") << int(Qt::Key_PageUp) << "" << false << "18";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << "" << false << "18";
    }

    void typingAcceptsOnlyNumberKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, beeps);
        QFETCH(QString, after);
        Focus(edit);
        line()->setText(QStringLiteral("18"));
        // Puts the cursor at the end with nothing selected, so the key adds to 18 and does not
        // replace it.
        line()->end(false);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        // Building the event by hand sets key and text separately, as the row with an unknown key
        // needs. The release is sent as well, so a refused key must beep once for the pair.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &release);
        QCOMPARE(edit->text(), after);
        QCOMPARE(beeped.count(), beeps ? 1 : 0);
    }

    // The same through the window system: the whole chain from key to text.
    void typedStringKeepsOnlyNumberCharacters()
    {
        Focus(edit);
        // With everything selected, the first accepted character replaces the 18.
        line()->selectAll();
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        for (char c : QByteArrayLiteral("1a2 b-3.x"))
            QTest::keyClick(window->windowHandle(), c);
        QCOMPARE(edit->text(), QStringLiteral("12-3."));
        // The letters a, b and x and the space are refused, one beep each.
        QCOMPARE(beeped.count(), 4);
    }

    // Keys with Ctrl are commands, whatever text they carry; with Alt a letter is refused.
    void controlKeysAreCommandsNotTyping()
    {
        Focus(edit);
        QSignalSpy beeped(edit, &TSpinEdit::beeped);
        // Ctrl+A has to select the text: only then does the 7 replace the 18 instead of joining
        // it.
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window->windowHandle(), '7');
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QCOMPARE(beeped.count(), 0);
        QTest::keyClick(window->windowHandle(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QCOMPARE(beeped.count(), 1);
    }

    void holdingAButtonRepeatsAfterTheDelay()
    {
        // The lower bounds on the times below rest on these two style hints, in milliseconds.
        QCOMPARE(edit->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, edit), 400);
        QCOMPARE(edit->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, edit), 100);

        // The higher limit leaves room for the repeats, which would otherwise stop at 19.
        edit->setMaxValue(1000);
        edit->setValue(1);
        std::vector<qint64> steps;
        QElapsedTimer clock;
        // Connected after the value is set, so only the button's own steps are recorded.
        connect(line(), &QLineEdit::textChanged, this, [&] { steps.push_back(clock.elapsed()); });
        clock.start();
        QTest::mousePress(edit, Qt::LeftButton, {}, ButtonCentre(QStyle::SC_SpinBoxUp));
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 5, 10000);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, ButtonCentre(QStyle::SC_SpinBoxUp));
        const std::size_t held = steps.size();
        // Three repeat periods go by after the release, and no step may follow.
        QTest::qWait(300);
        QCOMPARE(steps.size(), held);
        // Each change of the text must be one step of 1, starting from 1.
        QCOMPARE(edit->Value(), 1 + static_cast<int>(held));

        // Timers may be late under load but never much early (coarse timers allow 5 %),
        // so only lower bounds hold; one late repeat may make the next gap look short.
        QVERIFY2(steps[0] < 100, "the press itself steps at once");
        // 380 is the delay of 400 less 5 %.
        QVERIFY2(steps[1] - steps[0] >= 380, qPrintable(QString::number(steps[1] - steps[0])));
        // From the second step to the last there are size - 2 gaps, at least three since five
        // steps were awaited. Steps at 0, 400, 500, 600 and 700 give (700 - 400) / 3 = 100.
        const double meanRepeat = double(steps.back() - steps[1]) / double(steps.size() - 2);
        QVERIFY2(meanRepeat >= 95, qPrintable(QString::number(meanRepeat)));
    }
};

// Makes the QApplication and runs the private slots as tests. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TSpinEditTest)
#include "TSpinEditTest.moc"

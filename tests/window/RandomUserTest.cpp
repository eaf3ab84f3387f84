/*
 * Plays a random user against a real form and checks the form after every action. The data-driven
 * slot seeds the generator, builds the form and then loops: Act sends one key or mouse action, and
 * CheckEntry looks at both entries. CheckPress is called not by that loop but by the Solve
 * button's clicked signal, so it runs while Act is still delivering events. The checks do not stop
 * the test themselves: Fail records the first mismatch, which ends the loop, and the slot then
 * reports it with the seed.
 */
#include "Startup.h"
#include "U_Vorlands.h"

#include "WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

// Seeded random users on the real window: typing any keys into either entry, arrows,
// holding a spin button, Tab, clicks and Enter. After every press of "Solve it" the list
// must equal the lines for the values the entries read at that moment. Each run plays the
// same fixed seeds; RANDOM_USER_SEED plays another one (or replays a failure, which names
// its seed), RANDOM_USER_ACTIONS sets the length of each.
class RandomUserTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QRandomGenerator random;
    quint32 userSeed = 0;
    int action = 0;
    int presses = 0;
    QString failure;

    QString Where() const { return QStringLiteral("seed %1, action %2: ").arg(userSeed).arg(action); }

    // Keeps the first mismatch, with the action it came from. A QVERIFY in a helper would return
    // from that helper alone and let the loop run on, so the helpers record here and the loop
    // stops once the text is no longer empty.
    void Fail(const QString& what)
    {
        if (failure.isEmpty())
            failure = Where() + what;
    }

    void CheckPress()
    {
        ++presses;
        const QStringList shown = ListLines(form->ListBox1);
        const int holes = form->HolesEdt->Value();
        const int par = form->ParEdt->Value();
        if (form->Holes != holes || form->TotalPar != par)
            Fail(QStringLiteral("fields %1/%2, entries read %3/%4")
                     .arg(form->Holes)
                     .arg(form->TotalPar)
                     .arg(holes)
                     .arg(par));
        if (shown != ExpectedLines(holes, par))
            Fail(QStringLiteral("list does not match %1 holes, par %2").arg(holes).arg(par));
    }

    // An entry that is not the window's focused control holds a number within its limits
    // or no number at all.
    void CheckEntry(TSpinEdit* edit)
    {
        if (form->focusWidget() == edit)
            return;
        bool isNumber = false;
        // Read as 64 bits, so that a text past int, such as 99999999999, still counts as a number
        // and is held to the limits.
        const qlonglong value = edit->text().toLongLong(&isNumber);
        // toLongLong skips blanks around a number, but the entry does not read " 5" as one, so a
        // text with a blank is left out.
        const bool plain = !edit->text().contains(u' ');
        if (isNumber && plain && (value < edit->MinValue() || value > edit->MaxValue()))
            Fail(edit->objectName() + " left at " + edit->text());
    }

    TSpinEdit* AnyEntry() { return random.bounded(2) ? form->HolesEdt : form->ParEdt; }

    void Act()
    {
        // 40 of the 47 characters are digits, so most keys build numbers; the rest are signs,
        // separators and keys to refuse. The draw uses sizeof less one to leave out the closing
        // NUL.
        static const char typed[] = "0123456789012345678901234567890123456789+-.,a e";
        static const Qt::Key editing[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                          Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End};
        QWindow* window = form->windowHandle();
        // One draw from 0 to 99 picks the action, and each limit below closes a band: under 36 is
        // 36 % typed keys, 36 to 39 is 4 % any printable key, and so on. Adding or resizing a band
        // changes what every seed plays.
        const int dice = static_cast<int>(random.bounded(100));
        if (dice < 36) {
            QTest::keyClick(window, typed[random.bounded(static_cast<int>(sizeof typed - 1))]);
        } else if (dice < 40) {
            QTest::keyClick(window, static_cast<char>(random.bounded(' ', '~' + 1))); // any printable
        } else if (dice < 48) {
            QTest::keyClick(window, editing[random.bounded(static_cast<int>(std::size(editing)))]);
        } else if (dice < 50) {
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        } else if (dice < 58) {
            QTest::keyClick(window, random.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
        } else if (dice < 64) {
            QTest::keyClick(window, Qt::Key_Tab);
        } else if (dice < 66) {
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (dice < 74) {
            QTest::mouseClick(form->SolveBtn, Qt::LeftButton);
        } else if (dice < 80) {
            QTest::keyClick(window, random.bounded(3) ? Qt::Key_Return : Qt::Key_Space);
        } else if (dice < 90) {
            TSpinEdit* edit = AnyEntry();
            QTest::mouseClick(edit, Qt::LeftButton, {}, {static_cast<int>(random.bounded(1, 20)), edit->height() / 2});
        } else if (dice < 97) {
            TSpinEdit* edit = AnyEntry();
            QTest::mouseClick(
                edit, Qt::LeftButton, {},
                SpinButtonCentre(edit, random.bounded(2) ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
        } else if (dice < 98) {
            // Held long enough, sometimes, for the repeat to set in.
            TSpinEdit* edit = AnyEntry();
            const QPoint at = SpinButtonCentre(edit, random.bounded(2) ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
            QTest::mousePress(edit, Qt::LeftButton, {}, at);
            // Waits 0 to 699 ms with the event loop running; the entry's repeat starts after 400
            // ms, so some holds step once and others go on stepping.
            QTest::qWait(static_cast<int>(random.bounded(700)));
            QTest::mouseRelease(edit, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(random.bounded(2) ? static_cast<QWidget*>(form->ListBox1->viewport())
                                                : form->Memo1->viewport(),
                              Qt::LeftButton);
        }
    }

private slots:
    void initTestCase() { PrepareApplication(); }

    // The same users on every run: a fixed set of seeds, or the one RANDOM_USER_SEED names.
    void randomActionsKeepTheListTrue_data()
    {
        QTest::addColumn<quint32>("seed");
        bool given = false;
        // An unset variable, or one that is no unsigned number, leaves given false, and the fixed
        // seeds are played.
        const quint32 asked = qEnvironmentVariable("RANDOM_USER_SEED").toUInt(&given);
        if (given) {
            QTest::addRow("seed %u", asked) << asked;
            return;
        }
        for (const quint32 fixed : {1u, 20261223u, 3141592653u})
            QTest::addRow("seed %u", fixed) << fixed;
    }

    void randomActionsKeepTheListTrue()
    {
        QFETCH(quint32, seed);
        userSeed = seed;
        random.seed(seed);
        action = 0;
        presses = 0;
        // One test object serves all the rows, so what the last seed left behind is cleared first.
        failure.clear();
        bool given = false;
        int actions = qEnvironmentVariable("RANDOM_USER_ACTIONS").toInt(&given);
        if (!given)
            actions = 1000;

        form = std::make_unique<TForm1>(",");
        // Connected after the form is built: Qt calls slots in the order of connection, so those
        // the constructor connected have run before the check reads the list.
        connect(form->SolveBtn, &QPushButton::clicked, this, &RandomUserTest::CheckPress);
        QVERIFY(ShowActive(form.get()));

        // The counter is the member, not a local, so that Where can name the current action from
        // within a check.
        for (action = 0; action < actions && failure.isEmpty(); ++action) {
            Act();
            CheckEntry(form->HolesEdt);
            CheckEntry(form->ParEdt);
            if (!form->isActiveWindow()) {
                form->activateWindow();
                QTRY_VERIFY2(form->isActiveWindow(), qPrintable(Where() + "window lost"));
            }
        }
        QVERIFY2(failure.isEmpty(),
                 qPrintable(failure + QStringLiteral(" (replay with RANDOM_USER_SEED=%1)").arg(seed)));
        qInfo("seed %u: %d actions, %d presses checked", seed, actions, presses);
        // Guards against a run that passes because it hardly ever solved: 1000 actions need at
        // least 51 presses, and the direct clicks on the button alone, 8 in 100, should give about
        // 80.
        QVERIFY2(presses > actions / 20, qPrintable(Where() + "too few presses to mean anything"));
        form.reset();
    }
};

WINDOW_TEST_MAIN(RandomUserTest)
#include "RandomUserTest.moc"

#include "U_Vorlands.h"
#include "DialogFont.h"
#include "LocaleSeparator.h"
#include "Startup.h"

#include "BellCounter.h"
#include "Championship.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>
#include <utility>

namespace {

// How a test selects lines in the list, and how it copies them.
enum class SelectBy { Nothing, Click6, Click7CtrlClick2, Click3ShiftClick5, CtrlA, MenuSelectAll };
enum class CopyBy { CtrlC, Menu };
enum class PressBy { Click, Action };

// The ten lines of 18 holes and par 72, as data/championship.txt keeps them.
const QStringList ChampionshipLines =
    QString::fromUtf8(ChampionshipText.data(), ChampionshipText.size()).split(u'\n', Qt::SkipEmptyParts);

// What the form itself says (U_Vorlands.ui, built into this test): where each control
// sits, where the window's frame goes and how high the list's lines are.
struct FormDesign
{
    QMap<QString, QRect> controls;
    QRect frame;
    int itemHeight = 0;
};

FormDesign ReadFormDesign()
{
    QFile file(QStringLiteral(":/U_Vorlands.ui"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the form is not built into the test");
    FormDesign design;
    QXmlStreamReader xml(&file);
    QStringList widgets;
    QString property;
    auto readRect = [&xml] {
        QMap<QString, int> values;
        while (xml.readNextStartElement())
            values[xml.name().toString()] = xml.readElementText().toInt();
        return QRect(values["x"], values["y"], values["width"], values["height"]);
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            widgets << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            widgets.removeLast();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            property = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("rect")) {
            const QRect rect = readRect();
            if (property == QLatin1String("designedFrame"))
                design.frame = rect;
            else if (property == QLatin1String("geometry") && widgets.size() > 1)
                design.controls[widgets.last()] = rect;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("number")
                   && property == QLatin1String("itemHeight")) {
            design.itemHeight = xml.readElementText().toInt();
        }
    }
    return design;
}

// Read once, when a test first asks: the form's resource is there only once the program runs.
const FormDesign& Design()
{
    static const FormDesign design = ReadFormDesign();
    return design;
}

} // namespace

// The real window, shown on the X server and driven through it with keys and clicks.
class U_VorlandsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    void Show(std::string sep = ",")
    {
        form = std::make_unique<TForm1>(std::move(sep));
        QVERIFY(ShowActive(form.get()));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }

    void Click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // Clicks into the entry's text, selects it all and types `text` over it.
    void TypeInto(TSpinEdit* edit, const QString& text)
    {
        Click(edit, {8, edit->height() / 2});
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
        for (QChar c : text)
            QTest::keyClick(form->windowHandle(), c.toLatin1());
        QCOMPARE(edit->text(), text);
    }

    // Opens `widget`'s context menu with a right click at `at`, in its coordinates, and
    // triggers the item with `text`; false when there is no such menu or item.
    bool TriggerContextMenu(QWidget* widget, const QString& text, QPoint at = {40, 20})
    {
        bool triggered = false;
        OnNextContextMenu(form.get(), [&](QMenu* menu) {
            for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
                if (action->text() == text) {
                    action->trigger();
                    triggered = true;
                }
            }
        });
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, widget->mapTo(form.get(), at));
        return triggered;
    }

private slots:
    void initTestCase() { PrepareApplication(); }
    void init() { Show(); }
    void cleanup() { form.reset(); }

    void startsWithTheDesignedValues()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("How many Vorlands?"));
        QCOMPARE(form->HolesEdt->text(), QStringLiteral("18"));
        QCOMPARE(form->ParEdt->text(), QStringLiteral("72"));
        QCOMPARE(form->ListBox1->count(), 0);
        QCOMPARE(form->Holes, 0);
        QCOMPARE(form->TotalPar, 0);
        QCOMPARE(QApplication::focusWidget(), form->SolveBtn);

        QCOMPARE(form->HolesEdt->MinValue(), 1);
        QCOMPARE(form->HolesEdt->MaxValue(), 19);
        QCOMPARE(form->ParEdt->MinValue(), 1);
        QCOMPARE(form->ParEdt->MaxValue(), 144);
        QCOMPARE(form->HolesEdt->Increment(), 1);
        QCOMPARE(form->ParEdt->Increment(), 1);

        QCOMPARE(form->Label1->text(), QStringLiteral("Number of holes"));
        QCOMPARE(form->Label2->text(), QStringLiteral("Total par"));
        QCOMPARE(form->SolveBtn->text(), QStringLiteral("Solve it"));
        QCOMPARE(form->Label3->text(), QStringLiteral("Enter the holes and the total par, then press Solve it."));
        QCOMPARE(form->Label1->buddy(), form->HolesEdt);
        QCOMPARE(form->Label2->buddy(), form->ParEdt);
        QVERIFY(form->SolveBtn->autoDefault());
        QVERIFY(!form->ListBox1->isSortingEnabled());
    }

    void controlsSitWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QCOMPARE(Design().controls.size(), 8);
        for (auto control = Design().controls.cbegin(); control != Design().controls.cend(); ++control)
            QTest::newRow(qPrintable(control.key())) << control.key() << control.value();
    }

    void controlsSitWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        // Resizing the window neither moves nor stretches anything.
        form->resize(800, 600);
        QTRY_COMPARE(form->size(), QSize(800, 600));
        QCOMPARE(control->geometry(), geometry);
        form->resize(300, 200);
        QTRY_COMPARE(form->size(), QSize(300, 200));
        QCOMPARE(control->geometry(), geometry);
    }

    void windowFrameGoesWhereDesigned()
    {
        // The design's outer bounds written out here, not read from the form as the window
        // reads them, so that a wrong number there shows. A Wayland compositor places
        // windows itself; the outer size is still ours.
        const QRect designed(35, 58, 590, 480);
        QCOMPARE(form->DesignedFrame(), designed);
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            QTRY_COMPARE(form->frameGeometry().size(), designed.size());
            QSKIP("the position is the compositor's on Wayland");
        }
        QTRY_COMPARE(form->frameGeometry(), designed);
        // Under a window manager (and on Windows) the frame takes its share and the client
        // area gives way, on every side that has a border.
        if (qEnvironmentVariableIsSet("EXPECT_FRAME"))
            QVERIFY(form->geometry().width() <= designed.width() && form->geometry().height() < designed.height());
        else
            QCOMPARE(form->geometry(), designed);
        QCOMPARE(form->backgroundRole(), QPalette::Button);
    }

    // The frame is fitted once: after the user has moved and resized the window, hiding and
    // showing it again (and, under a window manager, minimizing and restoring it) keeps the
    // user's place and size.
    void usersPlaceSurvivesHideAndMinimize()
    {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("the position is the compositor's on Wayland");
        QTRY_COMPARE(form->frameGeometry(), Design().frame);
        const QRect users = form->geometry().translated(40, 30).adjusted(0, 0, 25, 15);
        form->setGeometry(users);
        QTRY_COMPARE(form->geometry(), users);

        form->hide();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(100); // a refit would follow the exposure
        QTRY_COMPARE(form->geometry(), users);
        if (!qEnvironmentVariableIsSet("EXPECT_FRAME"))
            return;
        form->showMinimized();
        QTRY_VERIFY(!form->windowHandle()->isExposed());
        form->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(100);
        QTRY_COMPARE(form->geometry(), users);
    }

    void captionsAreNotClipped()
    {
        // The dialog face itself at 1x, where it is installed; it has no bitmaps for larger
        // scales, and without it the narrow fallback stands in.
        const QString family = QFontInfo(form->font()).family();
        if (DialogFaceAvailable(form->devicePixelRatio()))
            QCOMPARE(family, DialogFaceFamily());
        else
            QVERIFY2(QFontDatabase::isSmoothlyScalable(family) && family.contains(QLatin1String("Narrow")),
                     qPrintable(family));
        QCOMPARE(form->font().pointSize(), 8);
        for (QLabel* label : {form->Label1, form->Label2}) {
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(width <= label->width(), qPrintable(label->text() + ": " + QString::number(width)));
            QVERIFY(label->fontMetrics().height() <= label->height());
        }
        QVERIFY(form->Label3->heightForWidth(form->Label3->width()) <= form->Label3->height());
        QVERIFY(form->SolveBtn->sizeHint().width() <= form->SolveBtn->width() + 10); // style padding
        QVERIFY(form->SolveBtn->fontMetrics().horizontalAdvance(form->SolveBtn->text()) < form->SolveBtn->width() - 8);

        // The four paragraphs fit the panel, which has no scroll bars.
        QPlainTextEdit* memo = form->Memo1;
        QTextCursor lastWord(memo->document()->lastBlock());
        while (lastWord.block().text().isEmpty() && lastWord.block().previous().isValid())
            lastWord = QTextCursor(lastWord.block().previous());
        lastWord.movePosition(QTextCursor::EndOfBlock);
        QVERIFY(memo->cursorRect(lastWord).bottom() <= memo->viewport()->height());
    }

    void puzzlePanelIsYellowAndReadableOnADarkDesktop()
    {
        QPlainTextEdit* memo = form->Memo1;
        const QString text = memo->toPlainText();
        for (const char* point : {"18 holes", "72", "par 3", "306", "A par 3s and B par 4s"})
            QVERIFY2(text.contains(QLatin1String(point)), point);
        QCOMPARE(text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts).size(), 4);
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        const QPalette original = QApplication::palette();
        QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(memo->palette().color(group, QPalette::Base), QColor(255, 255, 0));
            QCOMPARE(memo->palette().color(group, QPalette::Text), QColor(0, 0, 0));
        }
        QApplication::setPalette(original);
    }

    void tabGoesRoundInTheDesignedOrder()
    {
        const QList<QWidget*> order = {form->SolveBtn, form->ListBox1, form->Memo1,
                                       form->HolesEdt, form->ParEdt,   form->SolveBtn};
        for (qsizetype i = 1; i < order.size(); ++i) {
            Key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        for (qsizetype i = order.size() - 2; i >= 0; --i) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        for (QLabel* label : {form->Label1, form->Label2, form->Label3})
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // By a click, which takes the focus from the entry last typed into, and by the button's
    // accessible action, as a screen reader presses it, which leaves the focus there: the
    // search takes the values the entries hold once left, never a course the window does
    // not allow.
    void pressSearchesWhatTheEntriesRead_data()
    {
        QTest::addColumn<PressBy>("press");
        QTest::addColumn<QString>("holesTyped"); // null: left as it is
        QTest::addColumn<QString>("parTyped");
        QTest::addColumn<QString>("holesShown");
        QTest::addColumn<QString>("parShown");
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("par");
        QTest::addColumn<int>("lineCount");
        const QString keep;
        for (const auto& [press, name] : {std::pair{PressBy::Click, "click: "}, {PressBy::Action, "action: "}}) {
            const QByteArray tag = name;
            // clang-format off
            QTest::newRow(tag + "initial values") << press << keep << keep << "18" << "72" << 18 << 72 << 10;
            QTest::newRow(tag + "holes 25 clamps to 19") << press << "25" << keep << "19" << "72" << 19 << 72 << 8;
            QTest::newRow(tag + "holes far above") << press << "99999999999" << keep << "19" << "72" << 19 << 72 << 8;
            QTest::newRow(tag + "holes emptied") << press << "" << keep << "" << "72" << 1 << 72 << 0;
            QTest::newRow(tag + "holes 1.5") << press << "1.5" << keep << "1.5" << "72" << 1 << 72 << 0;
            QTest::newRow(tag + "holes lone minus") << press << "-" << keep << "-" << "72" << 1 << 72 << 0;
            QTest::newRow(tag + "holes minus zero") << press << "-0" << keep << "1" << "72" << 1 << 72 << 0;
            QTest::newRow(tag + "holes +5 kept") << press << "+5" << "20" << "+5" << "20" << 5 << 20 << 3;
            QTest::newRow(tag + "par 0 clamps to 1") << press << keep << "0" << "18" << "1" << 18 << 1 << 0;
            QTest::newRow(tag + "par -3 clamps to 1") << press << keep << "-3" << "18" << "1" << 18 << 1 << 0;
            QTest::newRow(tag + "par 200 clamps to 144") << press << keep << "200" << "18" << "144" << 18 << 144 << 0;
            QTest::newRow(tag + "par 144") << press << keep << "144" << "18" << "144" << 18 << 144 << 0;
            QTest::newRow(tag + "par 91") << press << keep << "91" << "18" << "91" << 18 << 91 << 0;
            QTest::newRow(tag + "par 90") << press << keep << "90" << "18" << "90" << 18 << 90 << 1;
            QTest::newRow(tag + "holes 1 par 4") << press << "1" << "4" << "1" << "4" << 1 << 4 << 1;
            QTest::newRow(tag + "holes 19 par 76") << press << "19" << "76" << "19" << "76" << 19 << 76 << 10;
            // clang-format on
        }
    }

    void pressSearchesWhatTheEntriesRead()
    {
        QFETCH(PressBy, press);
        QFETCH(QString, holesTyped);
        QFETCH(QString, parTyped);
        QFETCH(QString, holesShown);
        QFETCH(QString, parShown);
        QFETCH(int, holes);
        QFETCH(int, par);
        QFETCH(int, lineCount);
        if (!holesTyped.isNull())
            TypeInto(form->HolesEdt, holesTyped);
        if (!parTyped.isNull())
            TypeInto(form->ParEdt, parTyped);
        QWidget* focused = QApplication::focusWidget();
        // Twice: a second press replaces the list, it does not add to it.
        for (int round = 0; round < 2; ++round) {
            switch (press) {
            case PressBy::Click:
                Click(form->SolveBtn);
                break;
            case PressBy::Action: {
                // Qt's button answers the action with an animated click, a moment later.
                QSignalSpy clicked(form->SolveBtn, &QPushButton::clicked);
                QAccessible::queryAccessibleInterface(form->SolveBtn)
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
                QVERIFY(clicked.wait());
                QCOMPARE(QApplication::focusWidget(), focused);
                break;
            }
            }
            QCOMPARE(form->HolesEdt->text(), holesShown);
            QCOMPARE(form->ParEdt->text(), parShown);
            QCOMPARE(form->Holes, holes);
            QCOMPARE(form->TotalPar, par);
            QCOMPARE(form->ListBox1->count(), lineCount);
            QCOMPARE(ListLines(form->ListBox1), ExpectedLines(holes, par));
        }
    }

    void pressGivesTheTenChampionshipLines()
    {
        Click(form->SolveBtn);
        QCOMPARE(ListLines(form->ListBox1), ChampionshipLines);
        QCOMPARE(form->ListBox1->visualItemRect(form->ListBox1->item(1)).top()
                     - form->ListBox1->visualItemRect(form->ListBox1->item(0)).top(),
                 Design().itemHeight);
        QVERIFY(Design().itemHeight > 0);
        TypeInto(form->HolesEdt, QStringLiteral("1"));
        TypeInto(form->ParEdt, QStringLiteral("4"));
        Click(form->SolveBtn);
        QCOMPARE(ListLines(form->ListBox1),
                 QStringList{"  0 par three,   1 par four,   0 par five, (with 1 arrangement)"});
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
        // clang-format on
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(int, key);
        QCOMPARE(QApplication::focusWidget(), form->SolveBtn);
        Key(Qt::Key(key));
        QCOMPARE(ListLines(form->ListBox1), ChampionshipLines);
    }

    void enterInAnEntryOnlyBeeps_data()
    {
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("holes") << "HolesEdt";
        QTest::newRow("par") << "ParEdt";
        // clang-format on
    }

    void enterInAnEntryOnlyBeeps()
    {
        QFETCH(QString, entry);
        Click(form->SolveBtn);
        auto* edit = form->findChild<TSpinEdit*>(entry);
        TypeInto(edit, QStringLiteral("5"));
        QSignalSpy beeps(edit, &TSpinEdit::beeped);
        BellCounter bells;
        Key(Qt::Key_Return);
        Key(Qt::Key_Enter);
        QCOMPARE(beeps.count(), 2);
        if (bells.isValid())
            QCOMPARE(bells.count(), 2);
        QCOMPARE(edit->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(ListLines(form->ListBox1), ChampionshipLines);
        QCOMPARE(form->Holes, 18);
        QCOMPARE(form->TotalPar, 72);
    }

    void arrowsInAnEntryStepTheSearch()
    {
        Click(form->HolesEdt, {8, form->HolesEdt->height() / 2});
        QTRY_COMPARE(QApplication::focusWidget(), form->HolesEdt);
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Up);
        QCOMPARE(form->HolesEdt->text(), QStringLiteral("19"));
        Click(form->SolveBtn);
        QCOMPARE(form->Holes, 19);
        QCOMPARE(ListLines(form->ListBox1), ExpectedLines(19, 72));
    }

    void controlCInTheListCopiesItsLines()
    {
        Click(form->SolveBtn);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->ListBox1);
        QApplication::clipboard()->clear();
        Key(Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), ChampionshipLines.join(u'\n') + u'\n');
    }

    // What is selected, by clicks and keys, and copied, by key and by the context menu: the
    // selected lines in their order, or all when none is, each line with its end.
    void listCopiesLikeAList_data()
    {
        QTest::addColumn<SelectBy>("select");
        QTest::addColumn<CopyBy>("copy");
        QTest::addColumn<QList<int>>("rows");
        const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (const auto& [copy, name] : {std::pair{CopyBy::CtrlC, "ctrl+c"}, {CopyBy::Menu, "menu"}}) {
            const QByteArray tag = name;
            // clang-format off
            QTest::newRow(tag + ", nothing selected") << SelectBy::Nothing << copy << all;
            QTest::newRow(tag + ", one line clicked") << SelectBy::Click6 << copy << QList<int>{6};
            QTest::newRow(tag + ", two lines, ctrl+click") << SelectBy::Click7CtrlClick2 << copy << QList<int>{2, 7};
            QTest::newRow(tag + ", a run, shift+click") << SelectBy::Click3ShiftClick5 << copy << QList<int>{3, 4, 5};
            QTest::newRow(tag + ", ctrl+a") << SelectBy::CtrlA << copy << all;
            QTest::newRow(tag + ", menu's select all") << SelectBy::MenuSelectAll << copy << all;
            // clang-format on
        }
    }

    void listCopiesLikeAList()
    {
        QFETCH(SelectBy, select);
        QFETCH(CopyBy, copy);
        QFETCH(QList<int>, rows);
        QListWidget* list = form->ListBox1;
        Click(form->SolveBtn);
        auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                              list->visualItemRect(list->item(row)).center());
        };
        // The focus in the list, as a user's click or Tab puts it there, and nothing selected.
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        list->clearSelection();
        switch (select) {
        case SelectBy::Nothing:
            break;
        case SelectBy::Click6:
            clickRow(6);
            break;
        case SelectBy::Click7CtrlClick2:
            clickRow(7);
            clickRow(2, Qt::ControlModifier);
            break;
        case SelectBy::Click3ShiftClick5:
            clickRow(3);
            clickRow(5, Qt::ShiftModifier);
            break;
        case SelectBy::CtrlA:
            Key(Qt::Key_A, Qt::ControlModifier);
            break;
        case SelectBy::MenuSelectAll:
            QVERIFY(TriggerContextMenu(list, QCoreApplication::translate("QLineEdit", "Select All")));
            break;
        }
        // The menu where a user opens it to copy: on a selected line, which keeps the
        // selection, or below the lines, which selects nothing.
        const QList<QListWidgetItem*> selected = list->selectedItems();
        const QPoint menuAt = selected.isEmpty() ? list->viewport()->rect().bottomLeft() + QPoint(40, -4)
                                                 : list->visualItemRect(selected.first()).center();
        QApplication::clipboard()->clear();
        switch (copy) {
        case CopyBy::CtrlC:
            Key(Qt::Key_C, Qt::ControlModifier);
            break;
        case CopyBy::Menu:
            QVERIFY(TriggerContextMenu(list->viewport(), QCoreApplication::translate("QLineEdit", "&Copy"), menuAt));
            break;
        }
        QString expected;
        for (const int row : rows)
            expected += ChampionshipLines.at(row) + u'\n';
        QTRY_COMPARE(QApplication::clipboard()->text(), expected);
    }

    // The list's context menu holds Copy and Select All, in Qt's own words, and so in the
    // user's language.
    void listMenuHasCopyAndSelectAll()
    {
        Click(form->SolveBtn);
        QStringList texts;
        OnNextContextMenu(form.get(), [&](QMenu* menu) {
            for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                texts << action->text();
        });
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, form->ListBox1->mapTo(form.get(), QPoint(40, 20)));
        // A run in German says so (EXPECTED_LANGUAGE=de), so that one whose locale did not
        // take cannot pass for an English one.
        const bool german = qEnvironmentVariable("EXPECTED_LANGUAGE") == QLatin1String("de");
        QCOMPARE(QLocale::system().language() == QLocale::German, german);
        const QStringList expected = german ? QStringList{"&Kopieren", "Alles auswählen"}
                                            : QStringList{"&Copy", "Select All"};
        QCOMPARE(texts, expected);
    }

    // A press shows the lines of the entries' values whatever was selected before, and
    // nothing selected.
    void selectionNeverChangesWhatAPressShows()
    {
        Click(form->SolveBtn);
        form->ListBox1->selectAll();
        TypeInto(form->HolesEdt, QStringLiteral("19"));
        TypeInto(form->ParEdt, QStringLiteral("76"));
        Click(form->SolveBtn);
        QCOMPARE(ListLines(form->ListBox1), ExpectedLines(19, 76));
        QVERIFY(form->ListBox1->selectedItems().isEmpty());
    }

    void screenReadersHearTheCaptions()
    {
        QAccessibleInterface* holes = QAccessible::queryAccessibleInterface(form->HolesEdt);
        QAccessibleInterface* par = QAccessible::queryAccessibleInterface(form->ParEdt);
        QVERIFY(holes && par);
        QCOMPARE(holes->text(QAccessible::Name), QStringLiteral("Number of holes"));
        QCOMPARE(par->text(QAccessible::Name), QStringLiteral("Total par"));
    }

    void label3SaysWhatAPressFound_data()
    {
        QTest::addColumn<QString>("holesTyped"); // null: left as it is
        QTest::addColumn<QString>("parTyped");
        QTest::addColumn<QString>("said");
        const QString keep;
        // clang-format off
        QTest::newRow("fits") << keep << keep << "18 holes, par 72: 10 mixes,\n44,152,809 arrangements.";
        QTest::newRow("one mix") << keep << "55" << "18 holes, par 55: 1 mix,\n18 arrangements.";
        QTest::newRow("below the range") << keep << "50" << "18 holes, par 50: no mix fits;\n18 holes make par 54 to 90.";
        QTest::newRow("above the range") << keep << "100" << "18 holes, par 100: no mix fits;\n18 holes make par 54 to 90.";
        QTest::newRow("1 hole") << "1" << "4" << "1 hole, par 4: 1 mix,\n1 arrangement.";
        QTest::newRow("1 hole, none fits") << "1" << keep << "1 hole, par 72: no mix fits;\n1 hole makes par 3 to 5.";
        QTest::newRow("19 holes") << "19" << "76" << "19 holes, par 76: 10 mixes,\n128,996,853 arrangements.";
        QTest::newRow("19 holes, none fits") << "19" << "144" << "19 holes, par 144: no mix fits;\n19 holes make par 57 to 95.";
        // Searched as 1 hole while the entry stays empty: the label names what was searched.
        QTest::newRow("holes not a number") << "" << keep << "1 hole, par 72: no mix fits;\n1 hole makes par 3 to 5.";
        QTest::newRow("holes clamped") << "25" << "76" << "19 holes, par 76: 10 mixes,\n128,996,853 arrangements.";
        // clang-format on
    }

    void label3SaysWhatAPressFound()
    {
        QFETCH(QString, holesTyped);
        QFETCH(QString, parTyped);
        QFETCH(QString, said);
        if (!holesTyped.isNull())
            TypeInto(form->HolesEdt, holesTyped);
        if (!parTyped.isNull())
            TypeInto(form->ParEdt, parTyped);
        Click(form->SolveBtn);
        QCOMPARE(form->Label3->text(), said);
        // A screen reader gets the same words.
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label3);
        QVERIFY(label);
        QCOMPARE(label->text(QAccessible::Name), said);
        QCOMPARE(label->role(), QAccessible::StaticText);
    }

    void label3UsesTheListsSeparator()
    {
        Show(".");
        Click(form->SolveBtn);
        QCOMPARE(form->Label3->text(), QStringLiteral("18 holes, par 72: 10 mixes,\n44.152.809 arrangements."));
    }

    void label3FitsEveryCase_data()
    {
        QTest::addColumn<QString>("family"); // empty: the window's own, as resolved here
        // clang-format off
        QTest::newRow("window font") << QString();
        QTest::newRow("narrow fallback") << "Liberation Sans Narrow";
        // clang-format on
    }

    // Two lines at most, none cut, for every holes and par the entries allow, with the
    // widest separators a locale gives.
    void label3FitsEveryCase()
    {
        QFETCH(QString, family);
        QLabel* label = form->Label3;
        if (!family.isEmpty()) {
            QFont font(family, 8);
            if (QFontInfo(font).family() != family)
                QSKIP("the narrow fallback is not installed here, so the window cannot take it");
            label->setFont(font);
        }
        const QFontMetrics metrics = label->fontMetrics();
        QVERIFY(2 * metrics.lineSpacing() <= label->height());
        int widest = 0;
        QString widestText;
        for (const char* sep : {",", ".", "\u202F", "\u2019"}) {
            Show(sep);
            if (!family.isEmpty())
                form->Label3->setFont(QFont(family, 8));
            label = form->Label3;
            for (int holes = 1; holes <= 19; ++holes) {
                for (int par = 1; par <= 144; ++par) {
                    form->HolesEdt->setValue(holes);
                    form->ParEdt->setValue(par);
                    form->SolveBtnClick();
                    const QString text = label->text();
                    const QStringList lines = text.split(u'\n');
                    QVERIFY2(lines.size() <= 2, qPrintable(text));
                    for (const QString& line : lines) {
                        const int width = metrics.horizontalAdvance(line);
                        if (width > widest) {
                            widest = width;
                            widestText = line;
                        }
                    }
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(text));
                }
            }
        }
        qInfo("widest line %d of %d px: %s", widest, label->width(), qPrintable(widestText));
        QVERIFY2(widest <= label->width(), qPrintable(widestText));
    }

    void startUpPreparesFontIconAndTranslations()
    {
        // The icon itself comes after the first paint (the program's own start, checked
        // from outside by the desktop-entry test); here, that there is one.
        // The icon's pixels are the 48-pixel PNG's, in their order and with their alpha.
        const QImage shown = WindowIcon().pixmap(QSize(48, 48)).toImage();
        const QImage png(QStringLiteral(":/test/48.png"));
        QVERIFY2(!png.isNull(), "the icon's PNG did not decode");
        QCOMPARE(shown.size(), QSize(48, 48));
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VORLANDS_APP_ID));
        // Qt's own strings in the user's language, as an entry's context menu shows them;
        // the program's own stay as they are.
        const bool german = qEnvironmentVariable("EXPECTED_LANGUAGE") == QLatin1String("de");
        QCOMPARE(QLocale::system().language() == QLocale::German, german);
        QString firstItem;
        OnNextContextMenu(form.get(), [&](QMenu* menu) {
            if (menu)
                firstItem = menu->actions().value(0)->text();
        });
        const QPoint at = form->HolesEdt->mapTo(form.get(), QPoint(8, form->HolesEdt->height() / 2));
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        QVERIFY2(firstItem.startsWith(german ? QStringLiteral("&R\u00fcckg\u00e4ngig") : QStringLiteral("&Undo")),
                 qPrintable(firstItem));
        QCOMPARE(form->SolveBtn->text(), QStringLiteral("Solve it"));
        QCOMPARE(form->Label1->text(), QStringLiteral("Number of holes"));
    }

    void separatorComesFromTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("count");
        // clang-format off
        QTest::newRow("C") << QLocale::c() << "17,153,136";
        QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << "17,153,136";
        QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "17.153.136";
        QTest::newRow("fr_FR") << QLocale(QStringLiteral("fr_FR")) << "17\u202F153\u202F136";
        // clang-format on
    }

    void separatorComesFromTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, count);
        Show(LocaleThousandsSeparator(locale));
        Click(form->SolveBtn);
        QCOMPARE(form->ListBox1->item(6)->text(),
                 "  6 par three,   6 par four,   6 par five, (with " + count + " arrangements)");
    }

    // The program's own route, QLocale::system(): CTest runs this with LC_ALL set and
    // the count the list must show in EXPECTED_COUNT.
    void systemLocaleReachesTheList()
    {
        const QString expected = qEnvironmentVariable("EXPECTED_COUNT");
        if (expected.isEmpty())
            QSKIP("run by CTest with LC_ALL and EXPECTED_COUNT set");
        Show(LocaleThousandsSeparator(QLocale::system()));
        Click(form->SolveBtn);
        QCOMPARE(form->ListBox1->item(6)->text(),
                 "  6 par three,   6 par four,   6 par five, (with " + expected + " arrangements)");
    }
};

WINDOW_TEST_MAIN(U_VorlandsTest)
#include "U_VorlandsTest.moc"

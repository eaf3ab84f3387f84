// The honest floor of the start-up: a stock Qt window with the same controls, places,
// colours and texts as the program's, each text set once, and nothing else: no form
// loading, no icon, no font loading, no spin edit of ours, no logic behind it.
#include "FloorForm.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* Entry(QWidget* parent, QRect at, int high, int value)
{
    auto* entry = new QSpinBox(parent);
    entry->setGeometry(at);
    entry->setRange(1, high);
    entry->setValue(value);
    return entry;
}

QLabel* Label(QWidget* parent, QRect at, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    return label;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(TitleText));
    window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    window.setGeometry(FrameRect);

    auto* panel = new QPlainTextEdit(&window);
    panel->setGeometry(Memo1Rect);
    QPalette yellow = panel->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    yellow.setColor(QPalette::Text, Qt::black);
    panel->setPalette(yellow);
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setPlainText(QString::fromUtf8(PanelText));

    Label(&window, Label1Rect, QString::fromUtf8(Label1Text));
    Label(&window, Label2Rect, QString::fromUtf8(Label2Text));
    Entry(&window, HolesEdtRect, HolesEdtMaxValue, HolesEdtValue);
    Entry(&window, ParEdtRect, ParEdtMaxValue, ParEdtValue);
    auto* button = new QPushButton(QString::fromUtf8(SolveBtnText), &window);
    button->setGeometry(SolveBtnRect);
    Label(&window, Label3Rect, QString::fromUtf8(Label3Text))->setWordWrap(true);
    (new QListWidget(&window))->setGeometry(ListBox1Rect);

    window.show();
    return app.exec();
}

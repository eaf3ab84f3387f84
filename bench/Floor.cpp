// The honest floor of the start-up: a stock Qt window with the same controls, places,
// colours and texts as the program's, each text set once, and nothing else: no form
// loading, no icon, no font loading, no spin edit of ours, no logic behind it.
#include "FloorText.h"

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
    window.setWindowTitle(QStringLiteral("How many Vorlands?"));
    window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    window.setGeometry(35, 58, 590, 480);

    auto* panel = new QPlainTextEdit(&window);
    panel->setGeometry(8, 8, 353, 265);
    QPalette yellow = panel->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    yellow.setColor(QPalette::Text, Qt::black);
    panel->setPalette(yellow);
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setPlainText(QString::fromUtf8(PanelText));

    Label(&window, {384, 32, 77, 13}, QStringLiteral("Number of holes"));
    Label(&window, {488, 32, 42, 13}, QStringLiteral("Total par"));
    Entry(&window, {384, 56, 49, 22}, 19, 18);
    Entry(&window, {488, 56, 57, 22}, 144, 72);
    auto* button = new QPushButton(QStringLiteral("Solve it"), &window);
    button->setGeometry(384, 104, 75, 25);
    Label(&window, {384, 240, 145, 33}, QStringLiteral("Enter the holes and the total par, then press Solve it."))
        ->setWordWrap(true);
    (new QListWidget(&window))->setGeometry(8, 288, 561, 153);

    window.show();
    return app.exec();
}

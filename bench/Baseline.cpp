// The start-up baseline: a bare window with the same controls in the same places, in stock
// Qt classes, with no solver, no spin edit of ours and no font loading.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    window.setGeometry(35, 58, 590, 480);

    auto* memo = new QPlainTextEdit(QStringLiteral("A championship golf course has 18 holes."), &window);
    memo->setGeometry(8, 8, 353, 265);
    QPalette yellow = memo->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    memo->setPalette(yellow);
    (new QLabel(QStringLiteral("Number of holes"), &window))->setGeometry(384, 32, 77, 13);
    (new QLabel(QStringLiteral("Total par"), &window))->setGeometry(488, 32, 42, 13);
    auto* holes = new QSpinBox(&window);
    holes->setGeometry(384, 56, 49, 22);
    auto* par = new QSpinBox(&window);
    par->setGeometry(488, 56, 57, 22);
    (new QPushButton(QStringLiteral("Solve it"), &window))->setGeometry(384, 104, 75, 25);
    (new QLabel(QStringLiteral("Press the button."), &window))->setGeometry(384, 240, 145, 33);
    (new QListWidget(&window))->setGeometry(8, 288, 561, 153);

    window.show();
    return app.exec();
}

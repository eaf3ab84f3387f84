// The start-up baseline: the window's form with stock controls only, shown where the
// window goes, and nothing else: no solver, no spin edit of ours, no font loading.
#include "ui_BaselineForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    window.move(window.property("designedFrame").toRect().topLeft());
    window.show();
    return app.exec();
}

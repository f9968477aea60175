#include "frame/Form3.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Window managers put a title on a window whose caption is empty; let it
    // be the program's name rather than the executable's.
    QApplication::setApplicationName(QStringLiteral("Paneweaver"));
    frame::Form3 launcher;
    launcher.show();
    return app.exec();
}

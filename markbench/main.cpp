#include "markbench/shell/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markwright Studio"));
    return Main(app);
}

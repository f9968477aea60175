#include "markbench/shell/Main.h"
#include "markbench/tools/ToolsMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markwright Studio"));
    // The shell knows the page tools only through their Tools menu rows.
    return markbench::Main(app, markbench::toolsMenu());
}

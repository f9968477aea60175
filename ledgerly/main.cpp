#include "ledgerly/LedgerlyFolder.h"
#include "ledgerly/frmSimpleExport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ledgerly::frmSimpleExport window(ledgerly::defaultLedgerlyFolder());
    window.show();
    return app.exec();
}

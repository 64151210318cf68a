// orvantikup: fetches and starts the new version of the main program.
#include "upgradeapplication.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pInitUpgradeApplication();
    foStartUpgrade();
    return QApplication::exec();
}

// ORVANTIK Plus: attendance and payroll client.
#include "programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return TProgramStart::fiRun(QApplication::arguments().mid(1));
}

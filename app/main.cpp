// ORVANTIK Plus: attendance and payroll client.
#include "programstart.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv) {
    // The postal search's browser engine shares its graphics context with the windows, which Qt
    // must know before the application exists; its process sandbox cannot start for root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    return TProgramStart::fiRun(QApplication::arguments().mid(1));
}

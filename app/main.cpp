// ORVANTIK Plus: attendance and payroll client.
#include "platform.h"
#include "programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The postal search's browser engine shares its graphics context with the windows, which Qt
    // must know before the application exists; its process sandbox cannot start for root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    pAllowWebEngineForRoot();
    QApplication app(argc, argv);
    return TProgramStart::fiRun(QApplication::arguments().mid(1));
}

// orvantik-demopay MEMBER BRANCH PASSWORD: logs in and saves the demo branch's pay runs of the
// last two months through the pay screens (run offscreen by ./run.sh demo on fresh data).
#include "demopayrun.h"
#include "programstart.h"
#include "session.h"

#include <QApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: orvantik-demopay MEMBER BRANCH PASSWORD\n");
        return 2;
    }
    TProgramStart program;
    if (program.start(args) != TProgramStart::RunMain) return 1;
    const QDate today = QDate::fromString(gsDate, QStringLiteral("yyyyMMdd"));
    for (const QString& line : fsMakeDemoPay(foDemoPayRuns(today.isValid() ? today : QDate::currentDate())))
        std::printf("  %s %s\n", qPrintable(args[1]), qPrintable(line));
    return 0;
}

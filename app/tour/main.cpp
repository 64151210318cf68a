// orvantik-tour OUTDIR MEMBER BRANCH PASSWORD ADMINPASSWORD: logs in, walks the screen tour
// and writes one PNG per screen into OUTDIR, with what each screen showed and any layout fault
// in OUTDIR/tour.txt. The exit status is 1 when a screen has a layout fault.
#include "platform.h"
#include "programstart.h"
#include "screentour.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    pAllowWebEngineForRoot();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: orvantik-tour OUTDIR MEMBER BRANCH PASSWORD ADMINPASSWORD\n");
        return 2;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) return 2;
    TProgramStart program;
    if (program.start(args.mid(1, 3)) != TProgramStart::RunMain) return 2;
    TfrmMain& main = *program.frmMain();
    main.show();
    QFile report(out.filePath(QStringLiteral("tour.txt")));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    QTextStream text(&report);
    bool faults = false;
    pScreenTour(main, args[4], [&](const TTourShot& shot) {
        shot.picture.save(out.filePath(shot.name + QStringLiteral(".png")));
        text << shot.name << "  " << shot.caption << '\n';
        for (const QString& m : shot.messages) text << "  message: " << m << '\n';
        for (const QString& f : shot.faults) text << "  FAULT: " << f << '\n';
        faults = faults || !shot.faults.isEmpty();
        text.flush();
    });
    main.hide();
    return faults ? 1 : 0;
}

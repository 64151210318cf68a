// orvantik-demogen: writes the demo data files of the four databases and the demo credentials.
//   orvantik-demogen --out DIR --base-server HOST --member-server HOST --db-host HOST [--today YYYYMMDD]
//                    [--now HHMM] [--employees N]
// The same arguments always give the same files; the three months of attendance end on --today
// (default: the current date) at --now (default 11:00): nothing of that day lies later.
// --employees makes the first branch's staff N strong (default 26; the second branch keeps its
// 14), with requests in proportion: a large branch to measure at.
#include "demoattendance.h"
#include "demophotos.h"
#include "demorandom.h"
#include "demostaff.h"
#include "demowriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr std::uint32_t kSeed = 20240501;
constexpr int kPhotos = 48; // a face for each employee and a few strangers

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "orvantik-demogen: cannot write %s\n", qPrintable(path));
        return false;
    }
    f.write(text.toUtf8());
    return f.error() == QFile::NoError;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the ORVANTIK demo data files."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the files."), QStringLiteral("DIR"));
    const QCommandLineOption base(QStringLiteral("base-server"), QStringLiteral("Central server host (BaseServer)."),
                                  QStringLiteral("HOST"));
    const QCommandLineOption member(QStringLiteral("member-server"), QStringLiteral("Member server host."),
                                    QStringLiteral("HOST"));
    const QCommandLineOption db(QStringLiteral("db-host"), QStringLiteral("Database host address."),
                                QStringLiteral("HOST"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("Last day of the data (YYYYMMDD)."),
                                   QStringLiteral("YYYYMMDD"));
    const QCommandLineOption now(QStringLiteral("now"),
                                 QStringLiteral("Time of day the data is made at (HHMM, 11:00 when not given)."),
                                 QStringLiteral("HHMM"));
    const QCommandLineOption employees(QStringLiteral("employees"),
                                       QStringLiteral("Employees of the first branch (default 26)."), QStringLiteral("N"));
    parser.addOptions({out, base, member, db, today, now, employees});
    parser.process(app);

    for (const auto& o : {out, base, member, db}) {
        if (parser.value(o).trimmed().isEmpty()) {
            std::fprintf(stderr, "orvantik-demogen: --%s is required\n", qPrintable(o.names().first()));
            return 2;
        }
    }
    QDate day = QDate::currentDate();
    if (parser.isSet(today)) {
        day = QDate::fromString(parser.value(today), QStringLiteral("yyyyMMdd"));
        if (!day.isValid()) {
            std::fprintf(stderr, "orvantik-demogen: --today must be a date YYYYMMDD\n");
            return 2;
        }
    }
    QTime time(11, 0);
    if (parser.isSet(now)) {
        time = QTime::fromString(parser.value(now), QStringLiteral("HHmm"));
        if (!time.isValid()) {
            std::fprintf(stderr, "orvantik-demogen: --now must be a time HHMM\n");
            return 2;
        }
    }
    int firstBranch = DemoStaff::kDefaultFirstBranch;
    if (parser.isSet(employees)) {
        bool ok = false;
        firstBranch = parser.value(employees).toInt(&ok);
        if (!ok || firstBranch < 1 || firstBranch > 20000) {
            std::fprintf(stderr, "orvantik-demogen: --employees must be a number from 1 to 20000\n");
            return 2;
        }
    }
    const QDir dir(parser.value(out));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "orvantik-demogen: cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }

    DemoRandom random(kSeed);
    const DemoPhotos photos(random, kPhotos);
    const DemoStaff staff(random, day, photos.count(), firstBranch);
    const DemoAttendance attendance(random, staff, day, time, photos.count());
    DemoWriter writer(random, {parser.value(base), parser.value(member), parser.value(db)}, day, staff, attendance,
                      photos);

    const bool ok = writeFile(dir.filePath(QStringLiteral("central.sql")), writer.centralSql()) &&
                    writeFile(dir.filePath(QStringLiteral("member.sql")), writer.memberSql()) &&
                    writeFile(dir.filePath(QStringLiteral("device.sql")), writer.deviceSql()) &&
                    writeFile(dir.filePath(QStringLiteral("image.sql")), writer.imageSql()) &&
                    writeFile(dir.filePath(QStringLiteral("credentials.txt")), writer.credentials());
    return ok ? 0 : 1;
}

#include "workapprove.h"

#include <QDate>
#include <QTime>


TApprovalCorrection foApprovalCorrection(const QString& kind, const QString& inwdate1, const QString& inwtime1,
                                         const QDateTime& changeTime) {
    TApprovalCorrection c;
    const QString k = kind.trimmed();
    if (k != QLatin1String("1") && k != QLatin1String("2")) return c;
    c.writes = true;
    const bool in = k == QLatin1String("1");
    c.nextDayBeforeCheckIn = !in;
    c.column = in ? QStringLiteral("inintimew") : QStringLiteral("inouttimew");
    c.deviceColumn = in ? QStringLiteral("inintime") : QStringLiteral("inouttime");
    c.recordDay = inwdate1.trimmed();
    c.oldTime = changeTime.isValid() ? changeTime.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();

    const QTime hm = QTime::fromString(inwtime1.trimmed(), QStringLiteral("HHmm"));
    const QDate day = QDate::fromString(c.recordDay, QStringLiteral("yyyyMMdd"));
    if (!hm.isValid() || !day.isValid()) {
        // Not a time of day: written out as a timestamp all the same, so that the database refuses
        // it with its error and the statement writes nothing (a compact "YYYYMMDD HHMMSS" text
        // of a wrong time can be read as something else entirely).
        const QString t = inwtime1.trimmed();
        c.newTime = (day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : c.recordDay) + QLatin1Char(' ') +
                    t.left(2) + QLatin1Char(':') + t.mid(2) + QStringLiteral(":00");
        return c;
    }
    c.newTime = QDateTime(day, hm).toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
    return c;
}

QString fsRequestStateName(const QString& code) {
    const QString s = code.trimmed();
    if (s == QLatin1String("1")) return QStringLiteral("반려");
    if (s == QLatin1String("2")) return QStringLiteral("승인");
    return QStringLiteral("대기");
}

bool fbRequestWaiting(const QString& code) {
    // Whatever the list shows as "대기" can be decided.
    return fsRequestStateName(code) == QStringLiteral("대기");
}

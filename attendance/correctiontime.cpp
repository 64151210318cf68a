/*
 * Turns the correction panel's chosen date and time box into a timestamp text, or into a message
 * that refuses it. foCorrectionTime checks in a fixed order: the empty box first, then the HH:MM
 * form, then the range, then the date. fsCorrectionBoxText goes the other way and fills the box
 * from a stored moment.
 */
#include "correctiontime.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

TCorrectionTime refused(const QString& text) {
    TCorrectionTime t;
    t.ok = false;
    t.error = text;
    return t;
}

} // namespace

TCorrectionTime foCorrectionTime(const QString& asDate, const QString& asTime, const QString& asWhat) {
    QString time = asTime;
    time.remove(QLatin1Char(' '));
    // Emptiness is judged on a copy with the colons removed, after the blanks are gone. So ":" or
    // " : " is no correction (ok, no value) even when no date is chosen.
    if (QString(time).remove(QLatin1Char(':')).isEmpty()) return {};

    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(time);
    const QString range = QStringLiteral("시간(정정)을 확인하세요.\r시간은 00:00 ~ 23:59 사이로 입력하세요.");
    if (!m.hasMatch()) return refused(asWhat + range);
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    // "7:05" passes and becomes "07:05:00" after the date; "24:00" and "9:60" are refused with the
    // same range message.
    if (hour > 23 || minute > 59) return refused(asWhat + range);

    const QDate date = QDate::fromString(asDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return refused(asWhat + QStringLiteral("시간(정정)의 날짜를 선택하세요."));

    TCorrectionTime t;
    t.value = date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
              QStringLiteral("%1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    return t;
}

QString fsCorrectionBoxText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

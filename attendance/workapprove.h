// What approving a request writes besides the request itself: for a check-in or check-out time
// change, the corrected time of the matching attendance record.
#pragma once

#include <QDateTime>
#include <QString>

// States of a request as the list filters them.
enum class TRequestState { All, Waiting, Returned, Approved };

// The correction an approved time change writes into ininout.
struct TApprovalCorrection {
    bool writes = false;      // false: the request kind changes nothing but the request
    QString column;           // "inintimew" or "inouttimew"
    QString deviceColumn;     // "inintime" or "inouttime": the time the request names
    QString recordDay;        // innal of the record, YYYYMMDD
    QString oldTime;          // the device time as YYYYMMDDHH24MISS
    QString newTime;          // "yyyy-MM-dd HH:mm:00" on the record's day, or the request's own text
                              // when it is no time
    // A check-out: the record's check-in decides the day, so the statement moves newTime to the
    // next day when it would fall before that check-in (a night shift ending after midnight).
    bool nextDayBeforeCheckIn = false;
};

// Kinds "1" (check-in change) and "2" (check-out change) write a correction; every other kind
// none. The requested HHMM is placed on the record's day; a check-out that would end before the
// record's check-in goes on the day after (decided by the statement, which reads the check-in).
// The device time being replaced plays no part: a mistaken tap may lie on any day.
TApprovalCorrection foApprovalCorrection(const QString& kind, const QString& inwdate1, const QString& inwtime1,
                                         const QDateTime& changeTime);

// The list's "상태" text of a state code: "반려", "승인", or "대기" (empty and NULL included).
QString fsRequestStateName(const QString& code);
// Whether a request in that state may still be approved or returned.
bool fbRequestWaiting(const QString& code);

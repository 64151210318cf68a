// The statements of "일일 출/퇴근 사진": the day's records with their photos, clearing one half of
// a record, and replacing a half by another tap. Values pass through fsSqlQuote, and through it
// once more as a whole where a database link runs the inner statement.
#pragma once

#include <QDateTime>
#include <QString>

// One attendance record as the delete and change statements identify it: the employee, the day
// and its two device times (an invalid QDateTime is an absent time).
struct TPicCmtRecord {
    QString swno;
    QString idcode;
    QString rfcard;
    QString innal;
    QDateTime inTime;
    QDateTime outTime;
};

// "yyyymmdd hhmmss" (24-hour clock), the moment text the records are matched by and the image
// database's functions take; "" for an absent time.
QString fsPicTimeKey(const QDateTime& t);

// The branch's records of day ymd with the employee, the branch name, the work options and
// periods, and the check-in/check-out photos of the photo row (on imageServer's "orvantik")
// that repeats the record's two device times. Ordered by name, number, device check-in.
QString fsPicCmtSql(const QString& imageServer, const QString& mid, const QString& hcode, const QString& ymd);

// Deleting the check-in (abIn) or the check-out half of a record. Partial when the other half
// has a device time: only this half's time (and photo) is cleared; else the record goes.
bool fbPicDeleteIsPartial(const TPicCmtRecord& r, bool abIn);
QString fsPicDeleteQuestion(bool abIn, bool partial);
QString fsPicDeleteCaption(bool abIn);
// The member database's statement (executed) and the image database's one (opened, through
// dblink_exec on imageServer's "orvantik").
QString fsPicDeleteRecordSql(const QString& mid, const QString& hcode, const TPicCmtRecord& r, bool abIn);
QString fsPicDeletePhotoSql(const QString& imageServer, const QString& mid, const QString& hcode,
                            const TPicCmtRecord& r, bool abIn);
// Both as one statement: the photo statement runs only when the record still matched, and a
// failure of either undoes the record's change. Executed, it counts the records changed.
QString fsPicDeleteSql(const QString& imageServer, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                       bool abIn);

// The employee's distinct check-in (abIn) or check-out taps of the day on host's "orvbe" whose
// card code is the employee's RF card or the record's identification code, with gname, ordered
// by gubun and tap time. Empty codes never match, so an employee without either lists nothing.
QString fsPicTapsSql(const QString& host, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                     bool abIn);

// Counts (`cnt`) the branch's records, of any day, of the employee or made from the tap's card,
// whose device time of the half is newTime: a tap that already is a record's is not taken again.
QString fsPicDuplicateSql(const QString& mid, const QString& hcode, const QString& swno, const QString& card,
                          bool abIn, const QDateTime& newTime);
QString fsPicDuplicateMessage(bool abIn);
// The refusal of a check-in after the record's check-out or a check-out before its check-in;
// empty when the new time keeps the record in order.
QString fsPicOrderRefusal(const TPicCmtRecord& r, bool abIn, const QDateTime& newTime);

// Runs porvpicchangein/porvpicchangeout on imageServer's "orvantik": member, tap date, tap card,
// branch, the new time, the record's time of this half and of the other half; result outresult.
QString fsPicChangeSql(const QString& imageServer, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                       bool abIn, const QString& beinal, const QString& beidcode, const QDateTime& newTime);

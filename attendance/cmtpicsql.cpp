/*
 * Builds the SQL of the photo check-in screen. This covers the day's list, which joins attendance
 * rows with their photos on the image server, and the statements that delete a check-in or
 * check-out, list a record's device taps, test for duplicate times and change a time through a
 * server function. Records are matched by member, branch, employee, day and both device times,
 * with each time compared as 'YYYYMMDD HH24MISS' text. Every value passes through fsSqlQuote, and
 * statements for other databases go through fsDbLink or fsDbLinkExec with a connection from
 * fsDbLinkConn.
 */
#include "cmtpicsql.h"

#include "dblinkconn.h"
#include "sqlquote.h"

#include <QStringList>

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

QString word(bool abIn) { return abIn ? QStringLiteral("출근") : QStringLiteral("퇴근"); }

QString keyOf(const char* column) {
    // The coalesce to '' lets a null column match the empty key that fsPicTimeKey gives for an
    // invalid time; a plain = against null never matches.
    return QStringLiteral("coalesce(to_char(") + QLatin1String(column) + QStringLiteral(", 'YYYYMMDD HH24MISS'), '')");
}

// The record (or its photo row) by member, branch, employee, day and both device times.
QString recordWhere(const QString& mid, const QString& hcode, const TPicCmtRecord& r) {
    // Example: a record with only a check-in compares the inouttime key with '', which matches
    // just the row whose inouttime is null.
    return QStringLiteral(" where inmid = ") + q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) +
           QStringLiteral(" and inswno = ") + q(r.swno) + QStringLiteral(" and innal = ") + q(r.innal) +
           QStringLiteral(" and ") + keyOf("inintime") + QStringLiteral(" = ") + q(fsPicTimeKey(r.inTime)) +
           QStringLiteral(" and ") + keyOf("inouttime") + QStringLiteral(" = ") + q(fsPicTimeKey(r.outTime));
}

QString periodColumns() {
    QStringList cols;
    // Five numbered sets of eight columns from intimeconf: 40 columns, c.inhour1 through c.remin5.
    for (int n = 1; n <= 5; ++n)
        for (const char* c : {"inhour", "inmin", "outhour", "outmin", "rshour", "rsmin", "rehour", "remin"})
            cols << QStringLiteral("c.") + QLatin1String(c) + QString::number(n);
    return cols.join(QStringLiteral(", "));
}

} // namespace

QString fsPicTimeKey(const QDateTime& t) {
    // The pattern yyyyMMdd HHmmss gives the same text as SQL's 'YYYYMMDD HH24MISS', so client keys
    // equal column keys; an invalid time gives empty text.
    return t.isValid() ? t.toString(QStringLiteral("yyyyMMdd HHmmss")) : QString();
}

QString fsPicCmtSql(const QString& imageServer, const QString& mid, const QString& hcode, const QString& ymd) {
    // Runs on the image server, filtered there by member, branch and day before any rows cross the
    // link.
    const QString inner = QStringLiteral("select inmid, inswno, inidcode, innal, inhcode, inseq, inintime, inouttime, "
                                         "ininpic, inoutpic from ininoutpic where inmid = ") +
                          q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) + QStringLiteral(" and innal = ") +
                          q(ymd);
    // The column list after "as p" must match the inner select's ten columns in order and type.
    // The photo, work and time-setting joins are left joins, so a record without a photo row is
    // still listed with null pictures. Rows without a branch or employee master row are dropped.
    return QStringLiteral(
               "select i.inmid, i.inswno, m.inname, m.inrfcard, m.inpic, m.inpicchk, i.inidcode, i.innal, i.inhcode, "
               "h.hname, i.inseq, i.inintime, i.inouttime, i.inintimew, i.inouttimew, i.ininregdate, i.ininupdate, "
               "i.inoutregdate, i.inoutupdate, i.inchk, i.inip, i.inmacaddr, i.inlat, i.inlng, i.inbigo1, i.inbigo2, "
               "i.inbigo3, i.inbigo4, i.inbigo5, p.ininpic, p.inoutpic, w.inworkt, w.inrestt, ") +
           periodColumns() + QStringLiteral(" from ininout i left join ") +
           fsDbLink(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as p(inmid varchar(20), inswno varchar(12), inidcode varchar(20), innal varchar(8), "
                          "inhcode varchar(20), inseq integer, inintime timestamp, inouttime timestamp, "
                          "ininpic bytea, inoutpic bytea)"
                          " on p.inmid = i.inmid and p.inhcode = i.inhcode and p.inswno = i.inswno and p.innal = i.innal"
                          " and ") +
           keyOf("p.inintime") + QStringLiteral(" = ") + keyOf("i.inintime") + QStringLiteral(" and ") +
           keyOf("p.inouttime") + QStringLiteral(" = ") + keyOf("i.inouttime") +
           QStringLiteral(" join inhcode h on h.mid = i.inmid and h.hcode = i.inhcode"
                          " join inmast m on m.inmid = i.inmid and m.inhcode = i.inhcode and m.inswno = i.inswno"
                          " left join inmastwork w on w.inmid = i.inmid and w.inhcode = i.inhcode and w.inswno = i.inswno"
                          " left join intimeconf c on c.inmid = i.inmid and c.inhcode = i.inhcode"
                          " where i.inmid = ") +
           q(mid) + QStringLiteral(" and i.inhcode = ") + q(hcode) + QStringLiteral(" and i.innal = ") + q(ymd) +
           QStringLiteral(" order by m.inname, i.inswno, i.inintime, i.inseq");
}

bool fbPicDeleteIsPartial(const TPicCmtRecord& r, bool abIn) {
    // Partial when the record's other time is set: then only the chosen side is cleared. Without
    // the other time the whole row goes.
    return abIn ? r.outTime.isValid() : r.inTime.isValid();
}

QString fsPicDeleteQuestion(bool abIn, bool partial) {
    const QString s = word(abIn) + QStringLiteral("사진과 시간을 삭제 하시겠습니까? ");
    if (partial) return s;
    // A full delete warns that the whole line goes, corrected times included.
    return s + QStringLiteral("\r\r 해당 라인이 삭제됩니다.(출/퇴근시간(정정)도 같이 삭제 됩니다.)");
}

QString fsPicDeleteCaption(bool abIn) { return word(abIn) + QStringLiteral("삭제"); }

QString fsPicDeleteRecordSql(const QString& mid, const QString& hcode, const TPicCmtRecord& r, bool abIn) {
    // A full delete removes the row with its corrected times. A partial delete nulls only that
    // side's device time and keeps inintimew and inouttimew.
    if (!fbPicDeleteIsPartial(r, abIn)) return QStringLiteral("delete from ininout") + recordWhere(mid, hcode, r);
    return QStringLiteral("update ininout set ") +
           (abIn ? QStringLiteral("inintime") : QStringLiteral("inouttime")) + QStringLiteral(" = null") +
           recordWhere(mid, hcode, r);
}

QString fsPicDeletePhotoSql(const QString& imageServer, const QString& mid, const QString& hcode,
                            const TPicCmtRecord& r, bool abIn) {
    QString inner;
    // The photo row mirrors the record. A full delete removes it, while a partial one nulls that
    // side's time and picture and stamps that side's update time.
    if (!fbPicDeleteIsPartial(r, abIn))
        inner = QStringLiteral("delete from ininoutpic") + recordWhere(mid, hcode, r);
    else if (abIn)
        inner = QStringLiteral("update ininoutpic set inintime = null, ininpic = null, ininupdate = localtimestamp") +
                recordWhere(mid, hcode, r);
    else
        inner = QStringLiteral("update ininoutpic set inouttime = null, inoutpic = null, inoutupdate = localtimestamp") +
                recordWhere(mid, hcode, r);
    // The write runs on the image server through fsDbLinkExec and is wrapped in a select so it can
    // follow the CTE.
    return QStringLiteral("select ") + fsDbLinkExec(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as result");
}

// The photo statement runs once per row the record statement returns, through "from rec". If the
// record statement matched nothing, rec is empty and the image server is not written.
QString fsPicDeleteSql(const QString& imageServer, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                       bool abIn) {
    // The link's write commits at once on the image server, so it comes last: after it only the
    // member database's own commit remains.
    return QStringLiteral("with rec as (") + fsPicDeleteRecordSql(mid, hcode, r, abIn) + QStringLiteral(" returning 1) ") +
           fsPicDeletePhotoSql(imageServer, mid, hcode, r, abIn) + QStringLiteral(" from rec");
}

QString fsPicTapsSql(const QString& host, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                     bool abIn) {
    QStringList codes;
    // Taps match by card number or id code, and blank codes are skipped; with neither code the
    // condition is false and no taps return.
    for (const QString& c : {r.rfcard, r.idcode})
        if (!c.trimmed().isEmpty()) codes << QStringLiteral("beidcode = ") + q(c);
    const QString cardCond = codes.isEmpty() ? QStringLiteral("false") : QLatin1Char('(') + codes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    // Check-outs come from beout with their columns renamed to bein's names, so both sides fit one
    // column list; gubun '1' or '2' tells them apart.
    const QString inner =
        abIn ? QStringLiteral("select distinct mid, beinal, beidcode, beihcode, beinpic, beintime, '1' as gubun "
                              "from bein where mid = ") +
                   q(mid) + QStringLiteral(" and beihcode = ") + q(hcode) + QStringLiteral(" and beinal = ") + q(r.innal)
             : QStringLiteral("select distinct mid, beonal as beinal, beidcode, beohcode as beihcode, beoutpic as "
                              "beinpic, beouttime as beintime, '2' as gubun from beout where mid = ") +
                   q(mid) + QStringLiteral(" and beohcode = ") + q(hcode) + QStringLiteral(" and beonal = ") + q(r.innal);
    // gname is derived from gubun, and rows are ordered by side, then tap time.
    return QStringLiteral("select mid, beinal, beidcode, beihcode, beinpic, beintime, gubun, "
                          "(case when gubun = '1' then '출근' else '퇴근' end)::varchar(4) gname from ") +
           fsDbLink(fsDbLinkConn(host, QStringLiteral("orvbe")), inner + QStringLiteral(" and ") + cardCond) +
           QStringLiteral(" as t(mid varchar(20), beinal varchar(8), beidcode varchar(20), beihcode varchar(20), "
                          "beinpic bytea, beintime timestamp, gubun varchar(4)) order by gubun, beintime");
}

// The employee matches by number or by card. The count covers every row with the same key on the
// changed side, including the edited record itself when its time equals newTime.
QString fsPicDuplicateSql(const QString& mid, const QString& hcode, const QString& swno, const QString& card,
                          bool abIn, const QDateTime& newTime) {
    // Any day: a night shift's check-out tap belongs to the record of the day before.
    return QStringLiteral("select count(*)::integer as cnt from ininout where inmid = ") + q(mid) +
           QStringLiteral(" and inhcode = ") + q(hcode) + QStringLiteral(" and (inswno = ") + q(swno) +
           QStringLiteral(" or inidcode = ") + q(card) + QStringLiteral(") and ") +
           keyOf(abIn ? "inintime" : "inouttime") + QStringLiteral(" = ") + q(fsPicTimeKey(newTime));
}

QString fsPicDuplicateMessage(bool abIn) {
    return QStringLiteral("같은 ") + word(abIn) + QStringLiteral("시간이 존재합니다.변경 할 수 없습니다.");
}

QString fsPicOrderRefusal(const TPicCmtRecord& r, bool abIn, const QDateTime& newTime) {
    // The check is skipped when the other time is invalid. Equal times pass, because only a
    // strictly later check-in or earlier check-out is refused. Empty text means the change is
    // allowed.
    if (abIn && r.outTime.isValid() && newTime > r.outTime)
        return QStringLiteral("출근시간이 퇴근시간보다 늦습니다.변경 할 수 없습니다.");
    if (!abIn && r.inTime.isValid() && newTime < r.inTime)
        return QStringLiteral("퇴근시간이 출근시간보다 빠릅니다.변경 할 수 없습니다.");
    return QString();
}

QString fsPicChangeSql(const QString& imageServer, const QString& mid, const QString& hcode, const TPicCmtRecord& r,
                       bool abIn, const QString& beinal, const QString& beidcode, const QDateTime& newTime) {
    // current is the side being changed and other is the opposite side. Both are passed after the
    // new time, in that order, as keys that are empty text for an invalid time.
    const QDateTime& current = abIn ? r.inTime : r.outTime;
    const QDateTime& other = abIn ? r.outTime : r.inTime;
    const QString inner = QStringLiteral("select ") +
                          (abIn ? QStringLiteral("porvpicchangein") : QStringLiteral("porvpicchangeout")) +
                          QLatin1Char('(') + QStringList{q(mid), q(beinal), q(beidcode), q(hcode), q(fsPicTimeKey(newTime)),
                                                         q(fsPicTimeKey(current)), q(fsPicTimeKey(other))}
                                                 .join(QStringLiteral(", ")) +
                          QLatin1Char(')');
    // The server function's boolean reply arrives as the single column outresult.
    return QStringLiteral("select outresult from ") +
           fsDbLink(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as t(outresult boolean)");
}

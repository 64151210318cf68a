/*
 * Builds the statements of the per-employee commute screen: the employee list with its working or
 * retired mark, one employee's photo, the month's clocking times, and the day photos read from the
 * image server through a database link. The two photo statements share picWhere for employee and
 * month. They also share rankedPics, which keeps only the top-ranked rows of each day, so one
 * picture row per day crosses the link unless rows tie.
 */
#include "percmtsql.h"

#include "dblinkconn.h"
#include "sqlquote.h"

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

// The inner photo statement ranked per day, read through the link with its column types.
QString rankedPics(const QString& imageServer, const QString& where, const QString& order, const QString& inPic,
                   const QString& outPic) {
    // rank() per innal keeps the rows ranked 1; rows tied on the order value all rank 1 and all
    // come back. The picture not asked for is replaced by a null bytea, so only the wanted image
    // per row crosses the link.
    const QString inner =
        QStringLiteral("select inmid, inswno, inidcode, innal, inhcode, inintime, inouttime, ") + inPic +
        QStringLiteral(" as ininpic, ") + outPic +
        QStringLiteral(" as inoutpic from (select p.*, rank() over (partition by innal order by ") + order +
        QStringLiteral(") as rk from ininoutpic p") + where + QStringLiteral(") r where rk = 1");
    // The outer column list declares the types the link returns, and the result is ordered by day.
    return QStringLiteral("select inmid, inswno, inidcode, innal, inhcode, inintime, inouttime, ininpic, inoutpic "
                          "from ") +
           fsDbLink(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as t(inmid varchar(20), inswno varchar(12), inidcode varchar(20), innal varchar(8), "
                          "inhcode varchar(20), inintime timestamp, inouttime timestamp, ininpic bytea, "
                          "inoutpic bytea) order by innal");
}

QString picWhere(const QString& mid, const QString& hcode, const QString& swno, const QString& month) {
    return QStringLiteral(" where inmid = ") + q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) +
           QStringLiteral(" and inswno = ") + q(swno) + QStringLiteral(" and substr(innal, 1, 6) = ") + q(month);
}

} // namespace

QString fsPerCmtEmployeesSql(const QString& mid, const QString& hcode, TPerCmtFilter filter, bool bySwno) {
    // gubun is '' when a join date is set and no leave date, the retired text when both are set,
    // and the third text otherwise, such as when there is no join date.
    QString sql = QStringLiteral(
                      "select m.inmid, m.inswno, m.inname, m.inidcode, m.inhcode, "
                      "case when trim(coalesce(m.ininal, '')) <> '' and trim(coalesce(m.inonal, '')) = '' then '' "
                      "when trim(coalesce(m.ininal, '')) <> '' and trim(coalesce(m.inonal, '')) <> '' then '퇴사' "
                      "else '기타' end as gubun "
                      "from inmast m left outer join inmastwork w on w.inmid = m.inmid and w.inhcode = m.inhcode "
                      "and w.inswno = m.inswno and w.inidcode = m.inidcode where m.inmid = ") +
                  q(mid) + QStringLiteral(" and m.inhcode = ") + q(hcode);
    // Working and Retired repeat the gubun conditions as filters. Any other filter value lists
    // everyone, and only then do employees of the third kind appear.
    if (filter == TPerCmtFilter::Working)
        sql += QStringLiteral(" and trim(coalesce(m.ininal, '')) <> '' and trim(coalesce(m.inonal, '')) = ''");
    else if (filter == TPerCmtFilter::Retired)
        sql += QStringLiteral(" and trim(coalesce(m.ininal, '')) <> '' and trim(coalesce(m.inonal, '')) <> ''");
    // With bySwno the list sorts by number with the name as tie-break; otherwise by name, then
    // number.
    sql += bySwno ? QStringLiteral(" order by m.inswno, m.inname") : QStringLiteral(" order by m.inname, m.inswno");
    return sql;
}

QString fsPerCmtPhotoSql(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral("select m.inpic from inmast m where m.inmid = ") + q(mid) +
           QStringLiteral(" and m.inhcode = ") + q(hcode) + QStringLiteral(" and m.inswno = ") + q(swno);
}

QString fsPerCmtTimesSql(const QString& mid, const QString& hcode, const QString& swno, const QString& month) {
    // distinct drops records that are identical in every selected column, and the rest are ordered
    // by day and then by the two times.
    return QStringLiteral("select inmid, inswno, inidcode, innal, inhcode, inintime, inouttime, inintimew, "
                          "inouttimew from (select distinct inmid, inswno, inidcode, innal, inhcode, inintime, inouttime, "
                          "inintimew, inouttimew from ininout") +
           picWhere(mid, hcode, swno, month) +
           QStringLiteral(") d order by d.innal, d.inintime, d.inouttime");
}

QString fsPerCmtPicSql(const QString& imageServer, const QString& mid, const QString& hcode, const QString& swno,
                       const QString& month, bool abIn) {
    const QString column = abIn ? QStringLiteral("ininpic") : QStringLiteral("inoutpic");
    // Only rows whose chosen picture is non-empty take part, so a day whose first record lacks a
    // photo still shows the next record that has one.
    const QString where = picWhere(mid, hcode, swno, month) + QStringLiteral(" and length(coalesce(") + column +
                          QStringLiteral(", ''::bytea)) > 0");
    // Check-in pictures take the day's earliest check-in. Check-out pictures take the latest
    // check-out, with null check-out times ranked last so they lose to any timed row.
    return rankedPics(imageServer, where, abIn ? QStringLiteral("inintime asc") : QStringLiteral("inouttime desc nulls last"),
                      abIn ? QStringLiteral("ininpic") : QStringLiteral("null::bytea"),
                      abIn ? QStringLiteral("null::bytea") : QStringLiteral("inoutpic"));
}

QString fsPerCmtPrintPicSql(const QString& imageServer, const QString& mid, const QString& hcode,
                            const QString& swno, const QString& month) {
    // Printing wants both pictures in one row: rows with either picture qualify, the earliest
    // check-in wins, and that row's other picture may be empty.
    const QString where = picWhere(mid, hcode, swno, month) +
                          QStringLiteral(" and (length(coalesce(ininpic, ''::bytea)) > 0 or "
                                         "length(coalesce(inoutpic, ''::bytea)) > 0)");
    return rankedPics(imageServer, where, QStringLiteral("inintime asc"), QStringLiteral("ininpic"),
                      QStringLiteral("inoutpic"));
}

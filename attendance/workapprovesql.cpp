/*
 * Builds the PostgreSQL statement texts of the request screen as plain strings, quoting every
 * value passed in with fsSqlQuote. The list statement joins inworkapprove to inmast and has the
 * server turn kind, state, dates and times into display text, then filters by branch, state and
 * dates. Returning and approving both address one request by its full key plus the waiting
 * condition, so a request decided in the meantime matches no row. An approval with a correction
 * puts its update and the ininout update into one statement, and the second update runs only when
 * the first decided the request.
 */
#include "workapprovesql.h"

#include "dates.h"
#include "sqlquote.h"

namespace {

// A YYYYMMDD text column shown as YYYY.MM.DD; anything else as it is.
QString ymdDot(const QString& column) {
    // The pattern check keeps short or malformed values from being cut into dots: "20240517"
    // becomes "2024.05.17", "2024" stays "2024", and NULL shows as an empty text.
    return QStringLiteral("(case when %1 ~ '^[0-9]{8}$' then substr(%1, 1, 4) || '.' || substr(%1, 5, 2) || '.' ||"
                          " substr(%1, 7, 2) else coalesce(%1, '') end)")
        .arg(column);
}

// An HHMM text column as HH:MM.
QString hhColonMm(const QString& column) {
    // coalesce keeps a NULL column from making the whole text NULL, so NULL shows as ":"; "0930"
    // becomes "09:30" and a short text is cut as it falls ("9" gives "9:").
    return QStringLiteral("(substr(coalesce(%1, ''), 1, 2) || ':' || substr(coalesce(%1, ''), 3, 2))").arg(column);
}

// The member id is upper-cased here, as in the list and correction statements, so the key matches
// however the caller cased it.
QString keyCondition(const TRequestKey& key) {
    return QStringLiteral("inwmid = %1 and inwhcode = %2 and inwswno = %3 and inwseq = %4 and inwdate = %5")
        .arg(fsSqlQuote(key.mid.toUpper()), fsSqlQuote(key.hcode), fsSqlQuote(key.swno), fsSqlQuote(key.seq),
             fsSqlQuote(key.date));
}

// Only a waiting request may be decided: one approved or returned meanwhile (or deleted) is
// matched by nothing.
QString waitingCondition(const TRequestKey& key) {
    // A blank or NULL state counts as '0', which is the same reading the list uses for its waiting
    // filter and its waiting name.
    return keyCondition(key) + QStringLiteral(" and coalesce(nullif(trim(inwgubn1), ''), '0') = '0'");
}

// Maps each kind code to the name the list shows. A code missing from this table shows as an empty
// name.
const char* const kKindNames[][2] = {
    {"A", "출장"}, {"B", "파견"}, {"C", "훈련("}, {"D", "병가"}, {"E", "휴직"}, {"F", "생리휴가"},
    {"G", "무급휴가"}, {"H", "유급휴가"}, {"8", "연차"}, {"7", "월차"}, {"6", "주차"}, {"5", "반차"},
    {"4", "예비군"}, {"1", "출근변경"}, {"2", "퇴근변경"},
};

} // namespace

QString fsRequestOrderFields(TRequestOrder order) {
    switch (order) {
    case TRequestOrder::Number: return QStringLiteral("inswno;inname;inwdate");
    case TRequestOrder::RequestDate: return QStringLiteral("inwdate;inname;inswno");
    // Name breaks out of the switch to the return below, which also serves any value outside the
    // enum.
    case TRequestOrder::Name: break;
    }
    return QStringLiteral("inname;inswno;inwdate");
}

// Only the request-date order rewrites the text, and only when every character is a digit:
// "20240517" becomes "2024.05.17", "202405" becomes "2024.05", and "2024" stays as it is. An empty
// text stays empty. A text holding any other character, such as a typed dot, is returned as typed.
QString fsRequestSearchKey(TRequestOrder order, const QString& typed) {
    if (order != TRequestOrder::RequestDate) return typed;
    for (const QChar ch : typed)
        if (!ch.isDigit()) return typed;
    QString key = typed.left(4);
    if (typed.size() > 4) key += QLatin1Char('.') + typed.mid(4, 2);
    if (typed.size() > 6) key += QLatin1Char('.') + typed.mid(6);
    return key;
}

QString fsRequestListSql(const QString& asMid, const QString& asHcode, TRequestState state, const QDate& from,
                         const QDate& to, TRequestOrder order) {
    // The kind name is a SQL case built from kKindNames; the cast gives the column a fixed type.
    QString kind = QStringLiteral("(case trim(coalesce(a.inwgubn, ''))");
    for (const auto& k : kKindNames)
        kind += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(k[0]), QString::fromUtf8(k[1]));
    kind += QStringLiteral(" else '' end)::varchar(10)");

    const QString g = QStringLiteral("trim(coalesce(a.inwgubn, ''))");
    // Half-days ("5") show only their start date. Time changes ("1", "2") show the requested
    // change time with seconds. Every other kind shows "start~end", for example
    // "2024.05.01~2024.05.03", or "2024.05.01~" when the end date is NULL.
    const QString period =
        QStringLiteral("(case when %1 = '5' then %2 when %1 in ('1', '2') then"
                       " coalesce(to_char(a.inwchangetime, 'YYYY-MM-DD HH24:MI:SS'), '')"
                       " else %2 || '~' || %3 end)::varchar(40)")
            .arg(g, ymdDot(QStringLiteral("a.inwdate1")), ymdDot(QStringLiteral("a.inwdate2")));
    // Half-days show "HH:MM~HH:MM", time changes show only their start time, and other kinds show
    // nothing.
    const QString times = QStringLiteral("(case when %1 = '5' then %2 || '~' || %3 when %1 in ('1', '2') then %2"
                                         " else '' end)::varchar(40)")
                              .arg(g, hhColonMm(QStringLiteral("a.inwtime1")), hhColonMm(QStringLiteral("a.inwtime2")));
    // This one reading of the state feeds the state name, the filter and waitingCondition alike.
    const QString stateCode = QStringLiteral("coalesce(nullif(trim(a.inwgubn1), ''), '0')");
    const QString stateName =
        QStringLiteral("(case %1 when '1' then '반려' when '2' then '승인' else '대기' end)::varchar(10)").arg(stateCode);

    // between is inclusive at both ends, so requests on the from and to days are both listed.
    const QString lo = fsSqlQuote(fsDateToStr(from));
    const QString hi = fsSqlQuote(fsDateToStr(to));
    // Each filter begins with " and " because it is appended directly after the branch condition.
    QString filter;
    // All filters on the request date (inwdate). Waiting ignores from and to entirely. Returned
    // and Approved filter on inwedate, which the decision statements set from asDate.
    switch (state) {
    case TRequestState::All: filter = QStringLiteral(" and a.inwdate between %1 and %2").arg(lo, hi); break;
    case TRequestState::Waiting: filter = QStringLiteral(" and %1 = '0'").arg(stateCode); break;
    case TRequestState::Returned:
        filter = QStringLiteral(" and %1 = '1' and a.inwedate between %2 and %3").arg(stateCode, lo, hi);
        break;
    case TRequestState::Approved:
        filter = QStringLiteral(" and %1 = '2' and a.inwedate between %2 and %3").arg(stateCode, lo, hi);
        break;
    }

    // a.inwseq is appended after these keys in the final order by, so two requests of one employee
    // on one date keep a stable order.
    QString orderBy;
    switch (order) {
    case TRequestOrder::Name: orderBy = QStringLiteral("m.inname, m.inswno, a.inwdate"); break;
    case TRequestOrder::Number: orderBy = QStringLiteral("m.inswno, m.inname, a.inwdate"); break;
    case TRequestOrder::RequestDate: orderBy = QStringLiteral("a.inwdate, m.inname, m.inswno"); break;
    }

    // Only the session branch's requests: approving and returning address the request with the
    // session branch, so a request of another branch listed here could never be decided.
    return QStringLiteral(
               "select m.inmid, m.inidcode, m.inswno, m.inname, m.inpname, m.indname,"
               " a.inwmid, a.inwhcode, a.inwswno, a.inwseq, %1 as inwdate, a.inwgubn, a.inwgubn1,"
               " %2 as inwdate1, %3 as inwdate2, a.inwtime1, a.inwtime2, a.inwchangetime, a.inwtext, a.inwpname,"
               " a.inwdname, %4 as inwedate, a.inwreturntext, a.inwreuser, a.inwredate,"
               " %5 as gubun, %6 as inwdate12, %7 as inwtime12, %8 as inwstate,"
               " a.inwdate as inwdatekey, a.inwdate1 as inwdate1key"
               " from inworkapprove a"
               " join inmast m on m.inmid = a.inwmid and m.inswno = a.inwswno and m.inhcode = a.inwhcode"
               " where m.inmid = %9 and m.inhcode = %10%11"
               " order by %12, a.inwseq")
        .arg(ymdDot(QStringLiteral("a.inwdate")), ymdDot(QStringLiteral("a.inwdate1")),
             ymdDot(QStringLiteral("a.inwdate2")), ymdDot(QStringLiteral("a.inwedate")), kind, period, times,
             stateName, fsSqlQuote(asMid.toUpper()), fsSqlQuote(asHcode), filter, orderBy);
}

// inwredate takes the server's clock, while inwedate takes the caller's date. Zero rows updated
// means the request was no longer waiting.
QString fsRequestReturnSql(const TRequestKey& key, const QString& asDate, const QString& asReason,
                           const QString& asUser) {
    return QStringLiteral("update inworkapprove set inwgubn1 = '1', inwedate = %1, inwreturntext = %2, inwreuser = %3,"
                          " inwredate = localtimestamp where %4")
        .arg(fsSqlQuote(asDate), fsSqlQuote(asReason), fsSqlQuote(asUser), waitingCondition(key));
}

QString fsRequestApproveSql(const TRequestKey& key, const QString& asDate, const QString& asUser,
                            const TApprovalCorrection& correction) {
    const QString approve = QStringLiteral("update inworkapprove set inwgubn1 = '2', inwedate = %1, inwreuser = %2,"
                                           " inwredate = localtimestamp where %3")
                                .arg(fsSqlQuote(asDate), fsSqlQuote(asUser), waitingCondition(key));
    // Without a correction, the statement is the plain update, and its row count is what tells the
    // caller whether the request was decided.
    if (!correction.writes) return approve;
    // The cast makes PostgreSQL reject the whole statement when newTime is no timestamp text, so
    // the request is then not approved either. With nextDayBeforeCheckIn, a 06:00 check-out placed
    // on the 5th against a check-in of 22:00 on the 5th moves to 06:00 on the 6th. The record
    // update is gated by exists on req, so it runs only when the request was decided. It matches
    // the record by employee, day and device time compared to the second.
    const QString asked = fsSqlQuote(correction.newTime) + QStringLiteral("::timestamp");
    // A check-out before the record's check-in belongs to the next day.
    const QString newTime =
        correction.nextDayBeforeCheckIn
            ? QStringLiteral("case when %1 < coalesce(inintimew, inintime) then %1 + interval '1 day' else %1 end")
                  .arg(asked)
            : asked;
    // The last part counts the requests decided, so the caller learns whether the request was
    // still waiting (the correction itself may match no record).
    return QStringLiteral("with req as (%1 returning inwswno),"
                          " rec as (update ininout set %2 = %3, inwupuid = %4, ininwupdate = localtimestamp"
                          " where inmid = %5 and inhcode = %6 and inswno = %7 and innal = %8"
                          " and to_char(%9, 'YYYYMMDDHH24MISS') = %10 and exists (select 1 from req) returning 1)"
                          " select 1 from req")
        .arg(approve, correction.column, newTime, fsSqlQuote(asUser), fsSqlQuote(key.mid.toUpper()),
             fsSqlQuote(key.hcode), fsSqlQuote(key.swno), fsSqlQuote(correction.recordDay), correction.deviceColumn,
             fsSqlQuote(correction.oldTime));
}

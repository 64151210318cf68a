/*
 * Builds SQL text for one day's card taps, the owner of a card, and reading and writing an
 * employee's photo, plus the call that registers a taken-over tap. Every value passes through
 * fsSqlQuote via q, and key builds the shared where clause on member, branch and employee number.
 * Remote databases are reached by wrapping an inner statement in fsDbLink with a column definition
 * list, so the outer statement must name the inner columns in the same order and with matching
 * types.
 */
#include "photosql.h"

#include "dblinkconn.h"
#include "sqlquote.h"

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

QString key(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral(" where inmid = ") + q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) +
           QStringLiteral(" and inswno = ") + q(swno);
}

// One half of the inner statement: the taps of one table, identical rows grouped into one.
QString tapHalf(const char* table, const char* hcodeCol, const char* nalCol, const char* picCol, const char* timeCol,
                const char* gubun, const QString& mid, const QString& hcode, const QString& ymd,
                const QString& cardFilter, bool withoutZ) {
    // The same column list serves for select and group by, so grouping by every column collapses
    // identical taps of one table.
    const QString cols = QStringLiteral("mid, %1, beidcode, %2, %3, %4")
                             .arg(QLatin1String(nalCol), QLatin1String(hcodeCol), QLatin1String(picCol),
                                  QLatin1String(timeCol));
    // gubun is a constant per half: "1" for check-ins, "2" for check-outs.
    QString s = QStringLiteral("select ") + cols + QStringLiteral(", ") + q(QLatin1String(gubun)) +
                QStringLiteral(" as gubun from ") + QLatin1String(table) + QStringLiteral(" where mid = ") + q(mid) +
                QStringLiteral(" and ") + QLatin1String(hcodeCol) + QStringLiteral(" = ") + q(hcode) +
                QStringLiteral(" and ") + QLatin1String(nalCol) + QStringLiteral(" = ") + q(ymd);
    if (!cardFilter.isEmpty()) s += QStringLiteral(" and beidcode = ") + q(cardFilter);
    // Only eight-character card codes are kept, with or without a card filter.
    s += QStringLiteral(" and length(beidcode) = 8");
    // Only the check-out half excludes this code.
    if (withoutZ) s += QStringLiteral(" and beidcode <> ") + q(QStringLiteral("ZZZZZZZZ"));
    return s + QStringLiteral(" group by ") + cols;
}

} // namespace

QString fsTapListSql(const QString& host, const QString& mid, const QString& hcode, const QString& ymd,
                     const QString& cardFilter) {
    // UNION matches the halves by position, and it also drops duplicate rows across them.
    const QString inner =
        tapHalf("bein", "beihcode", "beinal", "beinpic", "beintime", "1", mid, hcode, ymd, cardFilter, false) +
        QStringLiteral(" union ") +
        tapHalf("beout", "beohcode", "beonal", "beoutpic", "beouttime", "2", mid, hcode, ymd, cardFilter, true);
    // The definition list follows the inner order: mid, date, card, branch, picture, time, gubun;
    // the check-out columns appear under the check-in names.
    return QStringLiteral("select mid, beinal, beidcode, beihcode, beinpic, beintime, gubun, "
                          "(case when gubun = '1' then '출근' else '퇴근' end)::varchar(4) gname from ") +
           fsDbLink(fsDbLinkConn(host, QStringLiteral("orvbe")), inner) +
           QStringLiteral(" as t(mid varchar(20), beinal varchar(8), beidcode varchar(20), beihcode varchar(20), "
                          "beinpic bytea, beintime timestamp, gubun varchar(4)) order by gubun, beintime, beidcode");
}

QString fsCardOwnerSql(const QString& mid, const QString& hcode, const QString& card) {
    return QStringLiteral("select inswno, inname from inmast where inmid = ") + q(mid) +
           QStringLiteral(" and inhcode = ") + q(hcode) + QStringLiteral(" and inrfcard = ") + q(card) +
           QStringLiteral(" order by inswno");
}

QString fsPhotoViewSql(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral("select inpicchk, inpic from inmast") + key(mid, hcode, swno);
}

QString fsPhotoTakeOverSql(const QString& mid, const QString& hcode, const QString& swno, const QByteArray& photo) {
    // The photo bytes travel as base64 text and are turned back into bytes by the server's decode.
    return QStringLiteral("update inmast set inpic = decode(") + q(QString::fromLatin1(photo.toBase64())) +
           QStringLiteral(", 'base64'), inpicchk = '1'") + key(mid, hcode, swno);
}

QString fsPhotoClearSql(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral("update inmast set inpic = null, inpicchk = '0'") + key(mid, hcode, swno);
}

QString fsPersonTapSql(const QString& imageServer, const QString& mid, const QString& hcode, const TTakenTap& tap) {
    // The procedure depends on the tap kind; the tap time goes through fsTapTimeText.
    const QString inner = QStringLiteral("select ") +
                          (tap.isCheckIn() ? QStringLiteral("porvpersonin") : QStringLiteral("porvpersonout")) +
                          QLatin1Char('(') + q(mid) + QStringLiteral(", ") + q(tap.beinal) + QStringLiteral(", ") +
                          q(tap.beidcode) + QStringLiteral(", ") + q(hcode) + QStringLiteral(", ") +
                          q(fsTapTimeText(tap.beintime)) + QLatin1Char(')');
    return QStringLiteral("select outresult from ") +
           fsDbLink(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as t(outresult boolean)");
}

bool fbPhotoShown(const QString& inpicchk) {
    // Every other value, "0" or empty among them, hides the photo.
    return inpicchk == QLatin1String("1") || inpicchk == QLatin1String("M");
}

/*
 * Builds the query that fetches notices through a database link, and turns a list of notices into
 * the lines of the notice panel. The two functions share no state, and the caller turns the
 * query's rows into TNotice values.
 */
#include "noticetext.h"

#include "dblinkconn.h"
#include "sqlquote.h"

namespace NoticeText {

QString fsSql(const QString& asConnInfo, const QString& asDate) {
    // Both values go through fsSqlQuote before they are placed in the text, so asDate is never
    // inserted raw.
    const QString inner =
        QStringLiteral("select program, ntdate, ntno, ntedate, ntdesc from notice "
                       "where program = %1 and ntedate >= %2")
            .arg(fsSqlQuote(QStringLiteral("ORVANTIK")), fsSqlQuote(asDate));
    // The column list after the link call names and types each column of the result, and the
    // ordering is done by the outer query once the rows have arrived.
    return QStringLiteral("select * from ") + fsDbLink(asConnInfo, inner) +
           QStringLiteral(" as t(program varchar(20), ntdate varchar(8), ntno varchar(2), ntedate varchar(8), "
                          "ntdesc varchar(4000)) order by ntdate asc, ntno desc");
}

QStringList foLines(const QList<TNotice>& aoNotices) {
    QString text;
    for (const TNotice& n : aoNotices) {
        // A date of the form YYYYMMDD becomes YYYY-MM-DD. A shorter value gives shorter pieces,
        // because left and mid do not fail on short strings.
        const QString date = n.ntdate.left(4) + QLatin1Char('-') + n.ntdate.mid(4, 2) + QLatin1Char('-') +
                             n.ntdate.mid(6, 2);
        text += QStringLiteral("--------------------") + QLatin1Char('\n') + QStringLiteral("  ★ ") + date +
                QStringLiteral(" ★") + QLatin1Char('\n') + QStringLiteral("--------------------") +
                QStringLiteral("\n\n") + n.ntdesc + QStringLiteral("\n\n");
    }
    // An empty list gives no lines at all, instead of the single empty line that split would
    // return.
    if (text.isEmpty()) return {};
    // Each notice ends in "\n\n", so the result always ends with two empty lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Notices typed on Windows break lines with CR LF; the CR would show as a stray mark.
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

} // namespace NoticeText

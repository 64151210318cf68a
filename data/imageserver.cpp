/*
 * Looks up the image server address for a given year with one query on the central server
 * connection.
 */
#include "imageserver.h"

#include "mainlinks.h"
#include "sqlquote.h"
#include "tableopen.h"

QString fsImageServerIp(const QString& asYear) {
    if (asYear.isEmpty()) return QString();
    TMainLinks& m = frmMainLinks();
    // The guard closes sckiBase on return or exception, after the returned field value is read.
    struct CloseAfter {
        TDSProviderConnection& c;
        ~CloseAfter() { c.Close(); }
    } closeAfter{m.sckiBase};
    m.sckiBase.Open();
    fbTableOpen(m.sckiBase, m.cdstSqlbase, QStringLiteral("dstpFind3"),
                QStringLiteral("select dbaddress from serverinfo where appdomain <= ") + fsSqlQuote(asYear) +
                    QStringLiteral(" and length(appdomain) = 4 order by appdomain desc limit 1"));
    return m.cdstSqlbase.FieldByName(QStringLiteral("dbaddress")).AsString();
}

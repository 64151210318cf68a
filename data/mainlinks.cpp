#include "mainlinks.h"

#include <QCoreApplication>

namespace {

// The kept links are closed while the application still has Qt's TLS backend loaded: the links
// themselves live until the process exits, after the application object is gone.
void closeMainLinks() {
    TMainLinks& links = frmMainLinks();
    links.SQLConnection1.http().disconnect();
    links.SQLConnection2.http().disconnect();
}

} // namespace

TMainLinks::TMainLinks() {
    cdstSql.setRemoteServer(&sckiTotal);
    cdstSqlbase.setRemoteServer(&sckiBase);
    qAddPostRoutine(closeMainLinks);
}

TMainLinks& frmMainLinks() {
    static TMainLinks links;
    return links;
}

#include "mainlinks.h"

TMainLinks::TMainLinks() {
    cdstSql.setRemoteServer(&sckiTotal);
    cdstSqlbase.setRemoteServer(&sckiBase);
}

TMainLinks& frmMainLinks() {
    static TMainLinks links;
    return links;
}

#include "listquery.h"

#include "errortext.h"
#include "imageserver.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "tableopen.h"

#include <QGuiApplication>

namespace {

// A wait cursor left by the caller would hide that the screen is waiting for the user.
void pTellOpenFailed(const std::exception& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
}

} // namespace

bool fbOpenList(TClientDataSet& ds, const QString& sql) {
    TMainLinks& links = frmMainLinks();
    links.Memo1.setText(sql);
    try {
        if (fbTableOpen(links.sckiTotal, ds, QStringLiteral("dstpOpen1"), sql)) return true;
        // fbTableOpen keeps the reason to itself; opening once more brings it out, so an empty
        // screen is never all the user gets for a failed query.
        ds.Open();
        return true;
    } catch (const std::exception& e) {
        pTellOpenFailed(e);
        return false;
    }
}

bool fbOpenOrTell(TClientDataSet& ds, const QString& provider, const QString& sql) {
    try {
        pTableOpenOrRaise(frmMainLinks().sckiTotal, ds, provider, sql);
        return true;
    } catch (const std::exception& e) {
        pTellOpenFailed(e);
        return false;
    }
}

QString fsImageServerOrTell(int year) {
    QString server;
    try {
        server = fsImageServerIp(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return QString();
    }
    if (server.isEmpty()) fnMsgBox(QStringLiteral("서버를 찾을 수 없습니다."), QString(), MsgBox::OK);
    return server;
}


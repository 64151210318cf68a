#include "listquery.h"

#include "mainlinks.h"
#include "msgbox.h"
#include "tableopen.h"

#include <QGuiApplication>

namespace {

// A wait cursor left by the caller would hide that the screen is waiting for the user.
void pTellOpenFailed(const std::exception& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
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


/*
 * Checks a typed business number against every branch in use through the database's look-up, and
 * tells the user the result.
 */
#include "enocheck.h"

#include "hcodesql.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "tableopen.h"
#include "text.h"

#include <QLineEdit>

bool fbEnoFree(QLineEdit* edtEno, const std::function<bool(const std::function<void()>&)>& run) {
    const QString eno = fsTrim(edtEno->text());
    if (eno.isEmpty() || eno.size() != 12) {
        fnMsgBox(QStringLiteral("사업자번호를 정확하게 입력하십시오."), QString(), MsgBox::OK);
        edtEno->setFocus();
        return false;
    }
    TMainLinks& links = frmMainLinks();
    bool taken = true;
    // taken starts true, and a failed look-up makes run return false, so only a completed query
    // can report the number free; the result set is closed inside the callback.
    if (!run([&] {
            pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind5"), HcodeSql::fsFindEnoSql(eno));
            taken = !links.cdstSql.IsEmpty();
            links.cdstSql.Close();
        }))
        return false;
    if (taken) {
        fnMsgBox(QStringLiteral("이미 존재하는 사업자번호 입니다."), QString(), MsgBox::OK);
        edtEno->setFocus();
        return false;
    }
    fnMsgBox(QStringLiteral("사용할 수 있는 사업자번호 입니다."), QString(), MsgBox::OK);
    return true;
}

/*
 * Runs one login attempt in two stages and reports it as an Outcome for the dialog. The central
 * server names the member's server and status. The member's server then checks branch and
 * password, and on success the global session values are filled. Counted failures build up in
 * viCnt_ across calls on the same object. Once kMaxFailures are spent, the next counted failure
 * becomes a give-up outcome. An exception from either stage becomes an uncounted message with no
 * caption.
 */
#include "memlogin.h"

#include "dataerror.h"
#include "dmbase1.h"
#include "installsettings.h"
#include "checklog.h"
#include "mainlinks.h"
#include "registrykey.h"
#include "serverauth.h"
#include "session.h"
#include "sqlquote.h"
#include "tableopen.h"
#include "text.h"

#include <optional>

namespace {

// The support phone number is read from the install settings and put into the refusal texts.
QString supportPhone() { return InstallSettings::value(QStringLiteral("SupportPhone")); }

QString text(const TClientDataSet& ds, const char* field) {
    return ds.FieldByName(QString::fromLatin1(field)).AsString();
}

} // namespace

TMemLogin::Ids TMemLogin::foRememberedIds() {
    return {RegistryKey::readText(QStringLiteral("ID")), RegistryKey::readText(QStringLiteral("UID"))};
}

void TMemLogin::pRememberIds(bool remember, const Ids& ids) {
    // When remember is off, both keys are overwritten with empty text, which erases a pair stored
    // earlier.
    RegistryKey::writeText(QStringLiteral("ID"), remember ? ids.mid.toUpper() : QString());
    RegistryKey::writeText(QStringLiteral("UID"), remember ? ids.puid.toUpper() : QString());
}

// With viCnt_ at 0, 1 or 2 the count rises and the failure's own box is returned. With viCnt_ at
// 3, the fourth counted failure gives up without raising the count.
TMemLogin::Outcome TMemLogin::failure(Outcome own, const QString& giveUpText) {
    if (viCnt_ < kMaxFailures) {
        ++viCnt_;
        return own;
    }
    Outcome giveUp;
    giveUp.giveUp = true;
    giveUp.message = giveUpText;
    giveUp.caption = QStringLiteral("안내");
    return giveUp;
}

TMemLogin::Outcome TMemLogin::run(const Input& input, const std::function<void()>& afterLogin) {
    // The ids are stored before any server work, so they are kept even when this attempt fails.
    pRememberIds(input.remember, {input.mid, input.puid});
    // The lookups before login run without a token (an old one may have expired).
    pServerLogout();
    try {
        Outcome central = centralStage(input.mid.toUpper());
        // An empty outcome means the member server is open, dmBase1 is running and gsMId is set;
        // only then does the branch stage run.
        if (!central.message.isEmpty() || central.giveUp) return central;
        return branchStage(input, afterLogin);
    } catch (const std::exception& e) {
        Outcome o;
        o.message = QString::fromUtf8(e.what());
        return o;
    }
}

TMemLogin::Outcome TMemLogin::centralStage(const QString& mid) {
    TMainLinks& links = frmMainLinks();
    const QString baseServer = InstallSettings::value(QStringLiteral("BaseServer"));
    const QString centralPort = InstallSettings::value(QStringLiteral("CentralPort"));
    // The central connection is opened only if not already connected. If BaseServer raises
    // EOrvError and stays unconnected, BaseBkServer is tried on the same port. An error there goes
    // up to run's handler.
    if (!links.SQLConnection2.Connected()) {
        try {
            pConnectServerPort(links.SQLConnection2, QStringLiteral("HostName= ") + baseServer, centralPort);
        } catch (const EOrvError&) {
            if (!links.SQLConnection2.Connected())
                pConnectServerPort(links.SQLConnection2,
                                   QStringLiteral("HostName= ") + InstallSettings::value(QStringLiteral("BaseBkServer")),
                                   centralPort);
        }
    }

    TClientDataSet ds(nullptr, QStringLiteral("cdsLogin"));
    pTableOpenOrRaise(links.sckiBase, ds, QStringLiteral("dstpFind1"),
                      QStringLiteral("select * from serverinfo where appdomain = %1").arg(fsSqlQuote(baseServer)));
    // The database address comes from the serverinfo row whose appdomain is BaseServer.
    gsBASEDBSERVERIP = text(ds, "dbaddress");

    // Before login the central server answers only this lookup about a member (its server and
    // status), never its other columns.
    pTableOpenOrRaise(links.sckiBase, ds, QStringLiteral("dstpFind1"),
                      QStringLiteral("select * from orv_member_lookup(%1)").arg(fsSqlQuote(mid)));
    gsBLACKDBSERVERIP = text(ds, "bedbaddress");
    gsMYAPPSERVER = text(ds, "inserver");
    const QString withdrawn = text(ds, "inonal");
    ds.Close();

    // An empty inserver means the id is not a member, and this is a counted failure.
    if (fbEmpty(gsMYAPPSERVER)) {
        Outcome o;
        o.message = QStringLiteral("회원가입 후 사용 하시기 바랍니다.");
        return failure(o, QStringLiteral("업체에 문의 바랍니다."));
    }
    // A non-empty inonal marks a withdrawn member; this refusal is not counted.
    if (!fbEmpty(withdrawn)) {
        Outcome o;
        o.message = QStringLiteral("탈퇴한 회원입니다. ORVANTIK(") + supportPhone() + QStringLiteral(")에 문의 바랍니다.");
        return o;
    }
    // The central connection is closed only on the success path. After a refusal it stays open,
    // and the next attempt reuses it.
    links.SQLConnection2.Close();

    openMemberServer();
    pRunDM(dmBase1, QStringLiteral("dmBase1"));
    // gsMId is set last, after the member server and dmBase1 are up, because branchStage logs in
    // and queries with it.
    gsMId = mid;
    return {};
}

void TMemLogin::openMemberServer() {
    TSQLConnection& conn = frmMainLinks().SQLConnection1;
    const QString port = InstallSettings::value(QStringLiteral("MemberPort"));
    // A connection left open by an earlier attempt may point at another member's server.
    if (conn.Connected() && conn.HostName() != gsMYAPPSERVER) conn.Close();
    if (conn.Connected()) return;
    try {
        pConnectServerPort(conn, QStringLiteral("HostName= ") + gsMYAPPSERVER, port);
    } catch (const EOrvError&) {
        if (conn.Connected()) return;
        const QString first = InstallSettings::value(QStringLiteral("Orv1BkServer"));
        // The backup is Orv1BkServer when its first seven characters match those of the member's
        // host, and Orv2BkServer otherwise. gsMYAPPSERVER then names the backup, so the host check
        // above matches on the next attempt.
        const QString backup = gsMYAPPSERVER.left(7) == first.left(7)
                                   ? first
                                   : InstallSettings::value(QStringLiteral("Orv2BkServer"));
        pConnectServerPort(conn, QStringLiteral("HostName= ") + backup, port);
        gsMYAPPSERVER = backup;
    }
}

TMemLogin::Outcome TMemLogin::branchStage(const Input& input, const std::function<void()>& afterLogin) {
    pRememberIds(input.remember, {input.mid, input.puid});
    TMainLinks& links = frmMainLinks();

    // The member's server checks branch and password and hands out the session's token. The
    // whole code must match: a branch id typed with blanks is not the branch.
    const TServerLogin login = foServerLogin(links.SQLConnection1, gsMId, input.puid.toUpper(), input.pupw);
    const QString phone = supportPhone();
    switch (login.result) {
    case TServerLogin::Ok: break;
    // Unknown member and unknown branch share one message, clear both fields and put the focus on
    // the branch id.
    case TServerLogin::Member:
    case TServerLogin::Branch: {
        Outcome o;
        o.message = QStringLiteral("지점 아이디 또는 비밀번호가 틀립니다.");
        o.caption = QStringLiteral("로그인 오류");
        o.clearPuid = o.clearPupw = true;
        o.focus = Field::Puid;
        return failure(o, QStringLiteral("아이디 또는 비밀번호를 잃어버리셨으면 ORVANTIK에 문의바랍니다.\r\r(문의:") +
                              phone + QStringLiteral(")"));
    }
    // A stopped branch is refused without spending the count.
    case TServerLogin::Stopped: {
        Outcome o;
        o.message = QStringLiteral("사용이 중지된 지점입니다. ORVANTIK(") + phone + QStringLiteral(")에 문의 바랍니다.");
        return o;
    }
    // A wrong password clears only the password field and is counted.
    case TServerLogin::Password: {
        Outcome o;
        o.message = QStringLiteral("지점 비밀번호가 틀립니다.");
        o.caption = QStringLiteral("로그인 오류");
        o.clearPupw = true;
        o.focus = Field::Pupw;
        return failure(o, QStringLiteral("아이디 또는 비밀번호를 잃어버리셨으면 ORVANTIK로 문의하십시오.\r\r(문의:") +
                              phone + QStringLiteral(")"));
    }
    case TServerLogin::Throttled: {
        // The server's lock-out, not a wrong password: the dialog's own count is not spent.
        Outcome o;
        o.message = fsThrottledText(login.retryAfterS);
        o.caption = QStringLiteral("로그인 오류");
        o.clearPupw = true;
        o.focus = Field::Pupw;
        return o;
    }
    }

    TClientDataSet member(nullptr, QStringLiteral("cdsMember"));
    // Of the member row, only inname is used: it sets gsEName.
    pTableOpenOrRaise(links.sckiTotal, member, QStringLiteral("dstpFind4"),
                      QStringLiteral("select inmid, inname, inphone, inonal from inmember "
                      "where inmid = %1 and inmid > '0'")
                      .arg(fsSqlQuote(gsMId)));
    gsEName = text(member, "inname");
    member.Close();

    TClientDataSet branches(nullptr, QStringLiteral("cdsHcode"));
    // The branch row is looked up by member and upper-cased branch id; hcode, hname and hno come
    // from it.
    pTableOpenOrRaise(links.sckiTotal, branches, QStringLiteral("dstpFind2"),
                      QStringLiteral("select * from inhcode where mid = %1 and hcode = %2")
                          .arg(fsSqlQuote(gsMId), fsSqlQuote(input.puid.toUpper())));

    // gsUser is the trimmed, upper-cased branch id as typed. gbAddHcode is cleared so the new
    // session does not start in the branch-adding state.
    gsUser = fsTrim(input.puid.toUpper());
    gsHcode = text(branches, "hcode");
    gsHname = text(branches, "hname");
    gsHno = text(branches, "hno");
    gbAddHcode = false;
    branches.Close();

    Outcome ok;
    ok.loggedIn = true;
    // The login stands even when its log or the notices fail: their errors are only shown.
    try {
        pCheckLog();
    } catch (const std::exception& e) {
        ok.laterMessages << QString::fromUtf8(e.what());
    }
    // The log and the hook are caught separately, so a failing log still lets afterLogin run.
    if (afterLogin) {
        try {
            afterLogin();
        } catch (const std::exception& e) {
            ok.laterMessages << QString::fromUtf8(e.what());
        }
    }
    return ok;
}

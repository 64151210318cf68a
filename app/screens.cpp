// The one place where screens join the program. A screen of the menu table is added here with
// its factory, and its menu item becomes usable:
//
//   ScreenRegistry::add(QStringLiteral("frmIpmIcMast"), [] { return new TfrmIpmIcMast; });
//
// A screen that is a QWidget opens as a child window of the main window; a QDialog opens modally.
#include "screenregistry.h"
#include "tfrmipmicboyun.h"
#include "tfrmipmiccmt.h"
#include "tfrmipmiccmtwrite.h"
#include "tfrmipmicdpay.h"
#include "tfrmipmichcode.h"
#include "tfrmipmicmast.h"
#include "tfrmipmicmemupdate.h"
#include "tfrmipmicmonday.h"
#include "tfrmipmicmoncom.h"
#include "tfrmipmicmpay.h"
#include "tfrmipmicpaybecon.h"
#include "tfrmipmicpayconf.h"
#include "tfrmipmicpayper.h"
#include "tfrmipmicpercmt.h"
#include "tfrmipmicpiccmt.h"
#include "tfrmipmictimeconf.h"
#include "tfrmipmicwork.h"
#include "tfrmipmicwpay.h"
#include "zipsearchstart.h"

void pRegisterScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    ScreenRegistry::add(QStringLiteral("frmIpmIcMast"), [] { return new TfrmIpmIcMast; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcMemUpdate"), [] { return new TfrmIpmIcMemUpdate; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcTimeConf"), [] { return new TfrmIpmIcTimeConf; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcPayConf"), [] { return new TfrmIpmIcPayConf; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcPayBecon"), [] { return new TfrmIpmIcPayBecon; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcCmt"), [] { return new TfrmIpmIcCmt; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcCmtWrite"), [] { return new TfrmIpmIcCmtWrite; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcBoyun"), [] { return new TfrmIpmIcBoyun; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcMPay"), [] { return new TfrmIpmIcMPay; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcWPay"), [] { return new TfrmIpmIcWPay; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcDPay"), [] { return new TfrmIpmIcDPay; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcWork"), [] { return new TfrmIpmIcWork; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcMoncom"), [] { return new TfrmIpmIcMonCom; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcPayPer"), [] { return new TfrmIpmIcPayPer; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcHcode"), [] { return new TfrmIpmIcHcode; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcMonday"), [] { return new TfrmIpmIcMonDay; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcPerCmt"), [] { return new TfrmIpmIcPerCmt; });
    ScreenRegistry::add(QStringLiteral("frmIpmIcPicCmt"), [] { return new TfrmIpmIcPicCmt; });
    // The address buttons of the screens start the postal search through this.
    pInstallZipSearch();
}

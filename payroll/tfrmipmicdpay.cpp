/*
 * Constructs the shared pay screen on the daily cycle; dpaydayBtn is just another name for
 * paydayBtn.
 */
#include "tfrmipmicdpay.h"

TfrmIpmIcDPay::TfrmIpmIcDPay(QWidget* parent)
    : TfrmIpmIcPay(TPayCycle::Daily, QStringLiteral("frmIpmIcDPay"), parent), dpaydayBtn(paydayBtn) {}

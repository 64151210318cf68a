/*
 * Calls the shared pay screen constructor with the weekly cycle and the form name, and keeps the
 * shared pay-date button under the name wpaydayBtn.
 */
#include "tfrmipmicwpay.h"

TfrmIpmIcWPay::TfrmIpmIcWPay(QWidget* parent)
    : TfrmIpmIcPay(TPayCycle::Weekly, QStringLiteral("frmIpmIcWPay"), parent), wpaydayBtn(paydayBtn) {}

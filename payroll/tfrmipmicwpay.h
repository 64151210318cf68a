// "주별 급여관리": the pay screen of the employees paid weekly. Its work-time calculation also
// counts the weeks that earn the weekly paid holiday ("주휴 수당"); insurance and taxes are typed.
#pragma once

#include "tfrmipmicpay.h"

class TfrmIpmIcWPay : public TfrmIpmIcPay {
    Q_OBJECT
public:
    explicit TfrmIpmIcWPay(QWidget* parent = nullptr);

    QPushButton* wpaydayBtn; // 주별 지급일자
};

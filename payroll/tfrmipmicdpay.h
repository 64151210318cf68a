// "일별 급여관리": the pay screen of the employees paid by the day. Each row has one work date,
// picked in a one-date calendar; insurance and taxes are typed.
#pragma once

#include "tfrmipmicpay.h"

class TfrmIpmIcDPay : public TfrmIpmIcPay {
    Q_OBJECT
public:
    explicit TfrmIpmIcDPay(QWidget* parent = nullptr);

    QPushButton* dpaydayBtn; // 일별 지급일자
};

// "월별 급여관리": the pay screen of the employees paid once a month, with the insurance and tax
// calculation ("보험/세금계산") for the monthly salaries.
#pragma once

#include "tfrmipmicpay.h"

class TfrmIpmIcMPay : public TfrmIpmIcPay {
    Q_OBJECT
public:
    explicit TfrmIpmIcMPay(QWidget* parent = nullptr);

    QPushButton* mpaydayBtn; // 월별 지급일자

    void Button3Click();
    void mpaydayBtnClick() { paydayBtnClick(); }
};

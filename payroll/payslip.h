// The wage statement (임금명세서) of one saved pay row: who is paid, for which period, each paid
// item with its tax kind and how it was calculated, each deduction, the totals and the net pay,
// and the employer's share of the social insurances as information. Built from the saved inpay
// row and the employee's register entry only: the resident registration number never enters it.
#pragma once

#include "insurance.h"
#include "paytotals.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One line of a statement's lists. Paid items and deductions are lists, not fixed fields, so a
// further paid item (a premium with its hours and rate) is one more entry.
struct TPayslipItem {
    QString name;
    qint64 amount = 0;
    QString taxKind; // paid items: "과세" or "비과세(…)"; empty for deductions
    QString method;  // how the amount follows from days, hours and rates; empty when it does not
};

// A saved pay row with what the statement needs of the register, the branch and the member.
struct TPayslipSource {
    QString company, branch;          // inmember.inname, inhcode.hname
    QString inswno, inname, inbirth;  // inbirth YYYYMMDD or empty
    QString inpaynal, inpaygubn, inmgubun, inpaynalop1, inpaynalop2;
    qint64 inkum = 0, inworkckum = 0;
    QString inworkday, inworktime, inwksudang, inremark;
    QString incalcnote;               // the pay calculation's notes (a pro-rated salary)
    TPayRow row;                      // amounts and the employee's flags
    TInsuChk insuchk;
    std::array<QString, 5> insuname, ingoname; // the branch's names (blank: the default title)
    // Further paid items of the row (premiums) with their methods, listed after the base pay.
    // They are parts of the paid amount (inkumsum) and of the expected amount (inworkckum): the
    // base pay shows the rest, so the statement's totals are always the row's own.
    QList<TPayslipItem> extraPays;
};

struct TPayslip {
    QString company, branch;
    QString name, swno, birth; // birth as YYYY-MM-DD, empty when the register has none
    QString payDate;           // YYYY-MM-DD
    QString period;            // "2024-04-01 ~ 2024-04-30", or the daily work date
    QString cycleName;         // 월급 / 주급 / 일급
    QString payType;           // 시급 / 일급 / 월급
    QString workDays, workTime; // "22일", "176시간 00분"
    QString weeklyHoliday;     // weekly cycle: "0 (1주)" / "X (0주)"; empty otherwise
    QList<TPayslipItem> pays, deductions, employerShares;
    qint64 totalPay = 0, totalDeductions = 0, netPay = 0, totalEmployer = 0;
    QString remark;
};

// The rate rows in force on the pay date (kinds "B", "Y", "K"); a missing kind gives no share.
struct TEmployerRates {
    std::optional<TBoyuntaxRow> health, pension, employment;
};

TPayslip foPayslip(const TPayslipSource& source, const TEmployerRates& rates);

// "2,500,000"; negative amounts keep their sign.
QString fsWon(qint64 amount);
// "20240510" → "2024-05-10"; anything not of eight digits is returned as it is.
QString fsPayslipDate(const QString& yyyymmdd);
// "176시00분" → "176시간 00분"; other texts as they are.
QString fsPayslipHours(const QString& inworktime);
// The PDF file of one statement: pay date, employee number and name.
QString fsPayslipFileName(const TPayslip& slip);

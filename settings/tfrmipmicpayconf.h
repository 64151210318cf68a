// "회사 급여설정": the branch's five allowance names with their tax kinds and five deduction names,
// and its Labour Standards Act settings with the public holiday list, behind the administrator
// password.
#pragma once

#include "clientdataset.h"
#include "payconfsql.h"
#include "tsettingsscreen.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QFrame;
class QLineEdit;
class QPushButton;

class TfrmIpmIcPayConf : public TSettingsScreen {
    Q_OBJECT
public:
    // Reads the branch's row; a server error raises and the screen does not open.
    explicit TfrmIpmIcPayConf(QWidget* parent = nullptr);

    QPushButton* btnSave = nullptr;
    QFrame* pnlTime = nullptr;
    QList<QLineEdit*> dbesu;   // dbesu1 … dbesu5 at index n - 1
    QList<QComboBox*> cbsu;    // cbsu1 … cbsu5
    QList<QLineEdit*> dbegong; // dbegong1 … dbegong5
    // 근로기준법 설정: five or more regular employees, pro-rating, the monthly hours of a salary and
    // the public holidays, one a line.
    QCheckBox* chkFive = nullptr;
    QCheckBox* chkIlhal = nullptr;
    QSpinBox* spedtMonthHours = nullptr;
    QPlainTextEdit* memHoliday = nullptr;
    TClientDataSet cdstPayConf{nullptr, QStringLiteral("cdstPayConf")};

    void FormShow();
    void btnLoginClick();
    void btnSaveClick();
    void btnCloseClick();

    // What "저장" writes, as the fields stand (holiday lines that are not dates are left out).
    TPayConfValues values() const;
    // The first holiday line whose date is not one; empty when all are.
    QString fsBadHolidayLine() const;

private:
    void buildUi();
};

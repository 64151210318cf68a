// "회사 급여설정": the branch's five allowance names with their tax kinds and five deduction names,
// behind the administrator password.
#pragma once

#include "clientdataset.h"
#include "payconfsql.h"
#include "tsettingsscreen.h"

#include <QList>

class QComboBox;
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
    TClientDataSet cdstPayConf{nullptr, QStringLiteral("cdstPayConf")};

    void FormShow();
    void btnLoginClick();
    void btnSaveClick();
    void btnCloseClick();

    // What "저장" writes, as the fields stand.
    TPayConfValues values() const;
};

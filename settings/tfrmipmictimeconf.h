// "회사 근무시간설정": the branch's five check-in/check-out time pairs and five breaks, behind the
// administrator password.
#pragma once

#include "clientdataset.h"
#include "tsettingsscreen.h"

#include <QList>

class QFrame;
class QPushButton;
class QSpinBox;

class TfrmIpmIcTimeConf : public TSettingsScreen {
    Q_OBJECT
public:
    // Reads the branch's row; a server error raises and the screen does not open.
    explicit TfrmIpmIcTimeConf(QWidget* parent = nullptr);

    QPushButton* btnSave = nullptr;
    QFrame* pnlTime = nullptr;
    TClientDataSet cdstTimeConf{nullptr, QStringLiteral("cdstTimeConf")};

    // The spin field of a column (inhour1 … remin5).
    QSpinBox* spinOf(const QString& column) const;

    void FormShow();
    void btnLoginClick();
    void btnSaveClick();
    void btnCloseClick();

private:
    void buildUi();
    // The forty values in column order.
    QList<int> values() const;

    QList<QSpinBox*> m_spins; // in column order
};

// "일일 출/퇴근 사진": every attendance record of the session branch on one day as a panel with
// the registered, check-in and check-out photos and the times; a half can be deleted or
// replaced by another tap of the employee that day.
#pragma once

#include "clientdataset.h"
#include "cmtpicsql.h"
#include "tpiccmtpanel.h"

#include <QList>
#include <QWidget>

#include <functional>

class QDateEdit;
class QPushButton;
class QScrollBar;
class TfrmIpmPicChange;

class TfrmIpmIcPicCmt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcPicCmt(QWidget* parent = nullptr);

    static constexpr int kPanels = 4;

    QDateEdit* dtpDate;
    QPushButton* btnQuery;
    QPushButton* btnClose;
    QScrollBar* sbRecords;
    TPicCmtPanel* panels[kPanels];
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // "IN" while a check-in is being changed, "OUT" for a check-out; kept until the next change.
    QString gsGubun;

    // Runs the change dialog in place of its modal loop (tests drive it); null shows it modally.
    static std::function<void(TfrmIpmPicChange&)> changeDialogHook;

    // "조회"
    void btnQueryClick();
    void btnCloseClick();
    // The commands of the panel at index (0 … 3) of the visible ones.
    void btnDeleteClick(int panel, bool abIn);
    void btnChangeClick(int panel, bool abIn);

    const QList<TPicCmtCard>& cards() const { return m_cards; }
    int topRecord() const { return m_top; }
    // Scrolls so that the record at index is the first panel.
    void pScrollTo(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Builds the controls (in tfrmipmicpiccmtui.cpp).
    void buildUi();
    void pReadCards();
    void pShowPanels();
    const TPicCmtCard* cardOf(int panel) const;
    TPicCmtRecord recordOf(const TPicCmtCard& c) const;

    QList<TPicCmtCard> m_cards;
    int m_top = 0;
    QString m_listDay;
    bool m_changeOpen = false;
};

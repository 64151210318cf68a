// The panel "출/퇴근시간(정정) 변경" of the daily working-time screen: the employee of the
// current row, a date list and an HH:MM box for the corrected check-in and check-out, their clear
// buttons, "저장" and "닫기". It floats over the list and is dragged by its title; the screen
// does the saving.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCorrectionPanel : public QFrame {
    Q_OBJECT
public:
    explicit TCorrectionPanel(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblName;
    QComboBox* cmbInDate;
    QLineEdit* edtInTime;
    QPushButton* btnInClear;
    QComboBox* cmbOutDate;
    QLineEdit* edtOutTime;
    QPushButton* btnOutClear;
    QPushButton* btnSave;
    QPushButton* btnClose;

    // The check-in list offers the date and the day before, the check-out list the date and the
    // day after, as yyyy-mm-dd, in that order; nothing is selected.
    void pSetDateLists(const QDate& date);
    // Shows an employee and the record's corrected times (a null time empties its date and box).
    void pFill(const QString& name, const QString& swno, const QDateTime& inw, const QDateTime& outw);
    void pClearIn();
    void pClearOut();

    // The chosen date texts ("" when none is selected).
    QString fsInDate() const;
    QString fsOutDate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pShowTime(QComboBox* dates, QLineEdit* box, const QDateTime& t);

    QDate m_date;
    QPoint m_dragFrom;
    bool m_dragging = false;
};

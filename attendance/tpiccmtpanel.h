// One attendance record of "일일 출/퇴근 사진": the employee's name, the registered photo, the
// check-in and check-out photos, the device and corrected times, and the change and delete
// commands of each half that has a device time.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// What a panel shows of one record.
struct TPicCmtCard {
    QString inname, inswno, inrfcard, inidcode, innal, inpicchk;
    int inseq = 0;
    QByteArray inpic, ininpic, inoutpic;
    QDateTime inintime, inouttime, inintimew, inouttimew;
};

class TPicCmtPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPicCmtPanel(int index, QWidget* parent = nullptr);

    // Shows the record, or an empty panel for nullptr.
    void showCard(const TPicCmtCard* card);

    QLabel* lblName;
    QLabel* imgPhoto;
    QLabel* imgIn;
    QLabel* imgOut;
    QLabel* lblInTime;
    QLabel* lblInTimeW;
    QLabel* lblOutTime;
    QLabel* lblOutTimeW;
    QPushButton* btnInChange;
    QPushButton* btnInDelete;
    QPushButton* btnOutChange;
    QPushButton* btnOutDelete;

signals:
    void changeClicked(int index, bool abIn);
    void deleteClicked(int index, bool abIn);

private:
    int m_index;
};

// The fixed picture of a photo box without photo.
QPixmap foNoPhotoPixmap(const QSize& size);

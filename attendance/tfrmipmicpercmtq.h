// The printed "개인 월별 출/퇴근": A4 landscape, one page, the employee with the registered
// photo, and the month calendar with each day's check-in and check-out photos and times.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class TfrmIpmIcPerCmt;

// One day of the printed calendar.
struct TPerCmtPrintDay {
    QByteArray inPic;
    QByteArray outPic;
    QDateTime inTime;
    QDateTime outTime;
};

class TfrmIpmIcPerCmtQ {
public:
    QString monthText;  // "2024년 5월"
    QDateTime printedAt;
    QString name;
    QString swno;
    QString gubun;
    QByteArray photo;   // the registered photo; empty or unreadable: the placeholder
    QString footerText; // company name, a blank, the branch name
    int year = 0;
    int month = 0;
    QMap<QString, TPerCmtPrintDay> days; // by YYYYMMDD

    // The report of the screen's current employee, spinners and photo month.
    static TfrmIpmIcPerCmtQ foFromScreen(TfrmIpmIcPerCmt& screen);

    // Opens the print preview (modal); the report lives until it closes.
    void Preview();
    void Print(QPrinter& printer) const;
    bool fbPrintToPdf(const QString& path) const;

    // When set, Preview hands the report here instead of opening the dialog (tests).
    static std::function<void(const TfrmIpmIcPerCmtQ&)> previewHook;

    // "DD HH:NN", empty for a missing time.
    static QString fsDayTime(const QDateTime& t);

private:
    void paintPage(QPainter& p) const;
};

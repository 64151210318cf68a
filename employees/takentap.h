// A card tap the user took over with "선택": what the save needs of it after the tap list has
// moved on or been read again.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TTakenTap {
    QString beinal;    // tap date YYYYMMDD
    QString beidcode;  // card code
    QString gname;     // "출근" or "퇴근"
    QDateTime beintime;
    QByteArray photo;  // JPEG or PNG; empty when the tap has none

    bool isCheckIn() const { return gname == QStringLiteral("출근"); }
};

// The tap time as the image database's functions take it: "yyyymmdd hhmmss", 24-hour clock.
QString fsTapTimeText(const QDateTime& t);

// The demo's business data before it becomes SQL: plain records that the staff and attendance
// builders fill and the writer turns into the four data files.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct DemoPeriod {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    bool empty() const { return startHour == 0 && startMinute == 0 && endHour == 0 && endMinute == 0; }
    bool overnight() const { return endHour * 60 + endMinute <= startHour * 60 + startMinute && !empty(); }
};

struct DemoBranch {
    QString hcode, name, password, hno, manager, phone, zip, addr1, addr2;
    QDate opened;                           // every employee of the branch was hired after it
    QList<DemoPeriod> work, rest;           // five each, as the branch's working-time settings
    QStringList allowances, allowanceTax;   // five names and their tax classes
    QStringList deductions;                 // five names
};

struct DemoEmployee {
    int branch = 0;                // index into the branch list
    QString swno, name, ename, juno, birth, gender, foreigner, phone;
    QString zip, addr1, addr2, bank, bankno, department, title;
    QString idcode, card;          // card empty: clocks in with the mobile application
    QDate hired, resigned;         // invalid = none
    QString mgubun, paygubn, dgubun, indate, workt, restt, sudangt, gongt, insurt, taxt;
    qint64 money = 0;
    int dependants = 1;
    int face = -1;                 // the demo photo of this person (device photos too), -1 for none
    int photo = -1;                // registered photo, -1 for none
    QString photoFlag = QStringLiteral("0");
    bool withWorkRow = true;       // false: no inmastwork row yet
};

// One attendance record; its device halves come with a tap and a photo when taken by card.
struct DemoRecord {
    int employee = 0;
    QDate day;
    int seq = 1;
    QDateTime in, out;             // device times (invalid = none)
    QDateTime inFixed, outFixed;   // corrected times
    QDateTime fixedAt;
    bool fixedOnUpdate = false;    // the correction came with an approval (last-change columns)
    bool byCard = false;
    int inPhoto = -1, outPhoto = -1;
    bool linked = true;            // false: the taps exist but were never linked (no record)
};

struct DemoTap {
    bool checkIn = true;
    int branch = 0;
    QString card;
    QDateTime time;
    int photo = -1;
    bool linked = true;
};

struct DemoRequest {
    int employee = 0;
    int seq = 1;
    QDate filed;
    QString kind, state;           // inwgubn, inwgubn1 ("" and "null" kept as given)
    bool stateNull = false;
    QDate from, to;
    QString time1 = QStringLiteral("0000"), time2 = QStringLiteral("0000");
    QDateTime changeTime;
    QString reason, returnReason;
    QDate decided;
    QDateTime decidedAt;
};

// The statements of the request screen: the list of requests, and approving or returning one.
#pragma once

#include "workapprove.h"

#include <QDate>
#include <QString>

// The list's order: by name, by employee number, or by request date.
enum class TRequestOrder { Name, Number, RequestDate };

// The local sort that matches the statement's order ("inname;inswno;inwdate" and so on).
QString fsRequestOrderFields(TRequestOrder order);

// What the search box looks for under the list's first key. Request dates are listed as
// YYYY.MM.DD, so typed digits of a date get their dots ("202405" finds "2024.05…").
QString fsRequestSearchKey(TRequestOrder order, const QString& typed);

// Requests of the session branch's employees, with the kind's name, the period and time texts,
// the state's name, and the four dates shown as YYYY.MM.DD. The two dates that approving and
// returning need are selected untouched as well (inwdatekey, inwdate1key).
// Waiting requests of any date; the others within [from, to] by request date ("전체") or by the
// date of the decision.
QString fsRequestListSql(const QString& asMid, const QString& asHcode, TRequestState state, const QDate& from,
                         const QDate& to, TRequestOrder order);

// Identifies one request: member, branch, employee, sequence, request date.
struct TRequestKey {
    QString mid, hcode, swno, seq, date;
};

// Both decide a request only while it is waiting; executed, each counts the requests it decided
// (0: decided elsewhere or deleted since the list was read).
// Returns a request: state "1", the decision date, the reason, the user and the server's time.
QString fsRequestReturnSql(const TRequestKey& key, const QString& asDate, const QString& asReason,
                           const QString& asUser);

// Approves a request: state "2", the decision date, the user and the server's time; with a
// correction, the same statement also writes it into the matching record, so the request is
// never left approved without the correction it stands for (nor the reverse).
QString fsRequestApproveSql(const TRequestKey& key, const QString& asDate, const QString& asUser,
                            const TApprovalCorrection& correction);

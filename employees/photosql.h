// The RF card tap list and the employee photo: the statements that read and write them.
#pragma once

#include "takentap.h"

#include <QByteArray>
#include <QString>

// The taps of one day of the branch, read from the device-event database "orvbe" on `host`
// through a database link: check-ins and check-outs with an eight-character card code (and the
// given code when `cardFilter` is not empty), check-outs without "ZZZZZZZZ", identical taps
// collapsed. Columns mid, beinal, beidcode, beihcode, beinpic, beintime, gubun ("1" check-in,
// "2" check-out) and gname ("출근"/"퇴근"), ordered by gubun, beintime, beidcode.
QString fsTapListSql(const QString& host, const QString& mid, const QString& hcode, const QString& ymd,
                     const QString& cardFilter);

// The employees of the branch holding a card (inswno, inname).
QString fsCardOwnerSql(const QString& mid, const QString& hcode, const QString& card);

// An employee's stored photo (inpicchk, inpic).
QString fsPhotoViewSql(const QString& mid, const QString& hcode, const QString& swno);
// The photo taken over from a tap, marked "1".
QString fsPhotoTakeOverSql(const QString& mid, const QString& hcode, const QString& swno, const QByteArray& photo);
// No photo: inpic NULL, marked "0".
QString fsPhotoClearSql(const QString& mid, const QString& hcode, const QString& swno);

// Tells the image database on `imageServer` that a tap was taken over, so it becomes an
// attendance record: porvpersonin for a check-in, else porvpersonout, with member, tap date,
// card, branch and tap time; the result is one boolean column outresult.
QString fsPersonTapSql(const QString& imageServer, const QString& mid, const QString& hcode, const TTakenTap& tap);

// Whether a stored photo is shown: inpicchk "1" (taken from a tap) or "M" (set elsewhere).
bool fbPhotoShown(const QString& inpicchk);

// A corrected time as the correction panel takes it: a date chosen from a list (yyyy-mm-dd) and
// a time box of the form HH:MM whose first hour digit may be blank. Checked here, before anything
// is sent, so that a time the database would refuse never reaches it.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct TCorrectionTime {
    bool ok = true;
    std::optional<QString> value; // "yyyy-mm-dd hh:mm:00", or empty for no correction (NULL)
    QString error;                // why it was refused, as the user reads it
};

// asWhat names the half in the message ("출근" or "퇴근").
//   - an empty time box (nothing but ":" and blanks) is no correction, whatever the date;
//   - a time without a date, a half-filled box, or a time outside 00:00 .. 23:59 is refused;
//   - otherwise the date, a blank, the time with a two-digit hour, and ":00".
TCorrectionTime foCorrectionTime(const QString& asDate, const QString& asTime, const QString& asWhat);

// The time box text of a moment, "hh:mm"; "" for none.
QString fsCorrectionBoxText(const QDateTime& t);

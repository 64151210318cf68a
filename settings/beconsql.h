// The check-in devices of a branch (bsetting, central database): listing, assigning a free
// device by its serial number, releasing one again.
#pragma once

#include <QString>

namespace BeconSql {

// A device's serial number has this many characters.
inline constexpr int kSerialLength = 8;
// True when the trimmed serial number is long enough to look up.
bool fbSerialComplete(const QString& asSerial);

// Every column of the devices assigned to the branch.
QString fsListSql(const QString& asMid, const QString& asHcode);
// The device with this serial number registered for the business number.
QString fsFindSql(const QString& asSerial, const QString& asHno);
// Assigns the device to the branch. Only a device that is still free is taken, so a device
// that another branch took since it was read stays where it is (no row changes).
QString fsAssignSql(const QString& asSerial, const QString& asHno, const QString& asMid, const QString& asEName,
                    const QString& asHcode, const QString& asHname);
// Frees the device (business number, major, minor of its own row) when it is still assigned to
// this member's branch; the row stays, ready to be assigned again.
QString fsReleaseSql(const QString& asHno, const QString& asMajor, const QString& asMinor, const QString& asMid,
                     const QString& asHcode);

} // namespace BeconSql

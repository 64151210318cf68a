// The branch's working-time row (intimeconf): its forty time columns, the spin field each one
// is edited in, and the statements the working-time screen sends.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace TimeConfSql {

// The forty time columns in the order the row is written: inhour1, inmin1, outhour1, outmin1,
// rshour1, rsmin1, rehour1, remin1, then the same for 2 to 5.
const QStringList& fsTimeColumns();
// The spin field a column is edited in: inhour1 -> spedtInHour1, rsmin3 -> spedtRMin3.
QString fsSpinName(const QString& asColumn);
// Highest value a column takes: 24 for the hours, 59 for the minutes.
int fiMaxValue(const QString& asColumn);

// All columns of the branch's row.
QString fsOpenSql(const QString& asMid, const QString& asHcode);
// Whether the branch has a row: inmid of it.
QString fsFindSql(const QString& asMid, const QString& asHcode);
// `aiValues` holds the forty values in fsTimeColumns() order; each is written as a quoted
// number text. The insert stamps regdate/regid, the update modifydate/modifyid.
QString fsInsertSql(const QString& asMid, const QString& asHcode, const QList<int>& aiValues, const QString& asUser);
QString fsUpdateSql(const QString& asMid, const QString& asHcode, const QList<int>& aiValues, const QString& asUser);

} // namespace TimeConfSql

#pragma once

#include <QString>

// The address of the server holding the photos of year asYear (YYYY): the serverinfo row of
// the greatest year not after asYear, read on the central connection (provider "dstpFind3"
// through cdstSqlbase). "" for an empty asYear (no query) or when no year row qualifies. The
// central connection is closed again afterwards. A failed lookup raises, as reading the field
// of the closed dataset does.
QString fsImageServerIp(const QString& asYear);

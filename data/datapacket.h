// A dataset as it comes off the wire: field definitions, row-major cells and the pool their
// text lives in. Decoding parses the response body in place and keeps that very buffer as
// the pool, so a 1,000-row result costs one pass and no copy of its texts.
#pragma once

#include "fieldtypes.h"

#include <QVector>
#include <string>
#include <vector>

struct TDataPacket {
    QVector<TFieldDef> fields;
    std::vector<TCell> cells; // rowCount * fields.size()
    std::string pool;
    int rowCount = 0;
};

// Decodes {"columns":[...],"rows":[[...],...]}; takes the body over as the pool.
// Raises EOrvError for anything that is not such a dataset.
TDataPacket decodeDataPacket(std::string body);

// A dataset as it comes off the wire: field definitions, row-major cells and the pool their
// text lives in. Decoding parses the response body in place and keeps that very buffer as
// the pool, so a 1,000-row result costs one pass and no copy of its texts.
#pragma once

#include "fieldtypes.h"

#include <QVector>
#include <string>
#include <vector>

// The columns part of a packet as it came over the wire, and the field definitions decoded
// from it. A screen opens the same query again and again: the same text then means the same
// fields, with nothing to decode or build.
struct TPacketShape {
    std::string text;
    QVector<TFieldDef> fields;
};

struct TDataPacket {
    QVector<TFieldDef> fields;
    std::vector<TCell> cells; // rowCount * fields.size()
    std::string pool;
    int rowCount = 0;
    std::string shapeText; // the columns text of a newly seen shape (empty when not known)
    bool sameShape = false; // the columns text was that of the known shape: fields are its own
};

// Decodes {"columns":[...],"rows":[[...],...]}; takes the body over as the pool. With a known
// shape whose columns text the body repeats, the columns are not decoded again.
// Raises EOrvError for anything that is not such a dataset.
TDataPacket decodeDataPacket(std::string body, const TPacketShape* known = nullptr);

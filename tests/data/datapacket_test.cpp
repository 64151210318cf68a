/*
 * Tests decodeDataPacket, which turns a JSON body of a columns array followed by a rows array into
 * a TDataPacket. The packet holds typed field definitions, a cells array laid out row by row, and
 * a pool. Cells are read by building a TFieldValue from a field, a cell and that pool. Bodies that
 * are malformed, in the wrong order, short or long by a value, mistyped or an error object throw
 * EOrvError. An optional known shape lets the decoder recognise a body whose columns text repeats.
 */
#include "dataerror.h"
#include "datapacket.h"
#include "fieldvalue.h"

#include <gtest/gtest.h>

namespace {

// A cell sits at row * column count + col. For example, with 11 columns, row 1 column 3 is cell
// 14.
QString text(const TDataPacket& p, int row, int col) {
    const int n = int(p.fields.size());
    return TFieldValue(&p.fields[col], &p.cells[size_t(row * n + col)], &p.pool).AsString();
}

TFieldValue val(const TDataPacket& p, int row, int col) {
    const int n = int(p.fields.size());
    return TFieldValue(&p.fields[col], &p.cells[size_t(row * n + col)], &p.pool);
}

TEST(DataPacket, DecodesEveryWireType) {
    // Each column type name maps to a field type, and interval arrives as plain text. The bigint
    // value is sent as a string.
    const std::string body = R"({"columns":[
        {"name":"t","type":"text"},{"name":"i","type":"integer"},{"name":"b","type":"bigint"},
        {"name":"n","type":"numeric"},{"name":"f","type":"float"},{"name":"ok","type":"boolean"},
        {"name":"d","type":"date"},{"name":"tm","type":"time"},{"name":"ts","type":"timestamp"},
        {"name":"pic","type":"bytea"},{"name":"x","type":"interval"}],
      "rows":[["A1",3,"9007199254740993","123456789012345.67",2.5,true,"2024-02-29","08:30:15.5",
               "2024-05-01 09:00:00.123456","AAEC/w==","1 day"],
              [null,null,null,null,null,null,null,null,null,null,null]]})";
    const TDataPacket p = decodeDataPacket(body);
    ASSERT_EQ(p.rowCount, 2);
    ASSERT_EQ(p.fields.size(), 11);
    const TFieldType kinds[] = {ftString, ftInteger, ftLargeint, ftFMTBcd, ftFloat, ftBoolean,
                                ftDate, ftTime, ftDateTime, ftBlob, ftString};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(p.fields[c].type, kinds[c]) << c;

    EXPECT_EQ(text(p, 0, 0), "A1");
    EXPECT_EQ(val(p, 0, 1).AsInteger(), 3);
    EXPECT_EQ(val(p, 0, 2).AsLargeInt(), 9007199254740993LL); // not representable as a double
    EXPECT_EQ(val(p, 0, 3).AsDecimal().toString(), "123456789012345.67");
    EXPECT_EQ(text(p, 0, 3), "123456789012345.67");
    EXPECT_DOUBLE_EQ(val(p, 0, 4).AsFloat(), 2.5);
    EXPECT_TRUE(val(p, 0, 5).AsBoolean());
    EXPECT_EQ(val(p, 0, 6).AsDate(), QDate(2024, 2, 29));
    // The fraction .5 of a second reads back as 500 milliseconds.
    EXPECT_EQ(val(p, 0, 7).AsDateTime().time(), QTime(8, 30, 15, 500));
    // The fraction .123456 of a second reads back as 123 milliseconds.
    EXPECT_EQ(val(p, 0, 8).AsDateTime(), QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0, 123)));
    // The bytea value arrives as Base64 text and reads back as four raw bytes.
    EXPECT_EQ(val(p, 0, 9).AsBytes(), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(text(p, 0, 10), "1 day");
    for (int c = 0; c < 11; ++c) {
        EXPECT_TRUE(val(p, 1, c).IsNull()) << c;
        EXPECT_EQ(text(p, 1, c), "") << c;
    }
    // A NULL numeric still gives decimal 0 when read.
    EXPECT_EQ(val(p, 1, 3).AsDecimal().toString(), "0");
}

TEST(DataPacket, UnescapesTextInPlace) {
    // Hangul, an emoji as a surrogate pair, quotes and backslashes, all escaped.
    const std::string body =
        R"({"columns":[{"name":"\ud55c\uae00","type":"text"}],"rows":[["\ud55c\uae00 \ud83d\ude00 O'Neil \"q\" C:\\tmp\\"],["직접 UTF-8 😀"]]})";
    const TDataPacket p = decodeDataPacket(body);
    EXPECT_EQ(p.fields[0].name, QString::fromUtf8("한글"));
    EXPECT_EQ(text(p, 0, 0), QString::fromUtf8("한글 😀 O'Neil \"q\" C:\\tmp\\"));
    EXPECT_EQ(text(p, 1, 0), QString::fromUtf8("직접 UTF-8 😀"));
}

TEST(DataPacket, KeepsTableAndBaseAndSkipsUnknownMembers) {
    // Members the decoder does not use, nested objects and arrays included, are skipped wherever
    // they stand. The table and base members are kept only where a column has them.
    const std::string body = R"({"meta":{"a":[1,{"b":2}],"c":"d"},"columns":[
        {"name":"nm","type":"text","table":"inmast","base":"inname","extra":{"x":[1,2]}},
        {"name":"cnt","type":"bigint"}],"rows":[["홍길동","5"]],"tail":[[],{}]})";
    const TDataPacket p = decodeDataPacket(body);
    ASSERT_EQ(p.fields.size(), 2);
    EXPECT_EQ(p.fields[0].table, "inmast");
    EXPECT_EQ(p.fields[0].base, "inname");
    EXPECT_TRUE(p.fields[1].table.isEmpty());
    EXPECT_EQ(text(p, 0, 0), QString::fromUtf8("홍길동"));
    // The bigint cell arrives as the string "5" and reads as the integer 5.
    EXPECT_EQ(val(p, 0, 1).AsInteger(), 5);
}

TEST(DataPacket, EmptyResultHasColumns) {
    const TDataPacket p = decodeDataPacket(R"({"columns":[{"name":"a","type":"text"}],"rows":[]})");
    EXPECT_EQ(p.rowCount, 0);
    EXPECT_EQ(p.fields.size(), 1);
}

TEST(DataPacket, RefusesMalformedDatasets) {
    const char* bad[] = {
        "",
        "not json",
        "[1,2]",
        R"({"rows":[["a"]],"columns":[{"name":"a","type":"text"}]})",            // rows before columns
        R"({"columns":[{"name":"a","type":"text"}],"rows":[["a","b"]]})",        // too many values
        R"({"columns":[{"name":"a","type":"text"},{"name":"b","type":"text"}],"rows":[["a"]]})",
        R"({"columns":[{"name":"a","type":"bigint"}],"rows":[["12x"]]})",
        R"({"columns":[{"name":"a","type":"integer"}],"rows":[[1.5]]})",
        R"({"columns":[{"name":"a","type":"text"}],"rows":[[1]]})",
        R"({"columns":[{"name":"a","type":"text"}],"rows":[["a"])",               // truncated
        R"({"error":"relation \"x\" does not exist"})",
    };
    // Each body must throw. The list covers an empty body, non-JSON text, a top-level array, rows
    // before columns, a row with too many or too few values, bad bigint digits, a fraction in an
    // integer column, a number in a text column, a cut-off body and an error object.
    for (const char* b : bad) EXPECT_THROW(decodeDataPacket(b), EOrvError) << b;
}

// A repeated columns text reuses the known fields and reads only the rows; anything else is
// decoded in full and offers its columns text as the next known shape.
TEST(DataPacket, AKnownShapeIsReadPastAndAnyOtherDecoded) {
    // A column name and a value that spell the columns' end, escaped as JSON escapes them.
    const std::string cols = R"({"columns":[{"name":"a],\"rows\":[","type":"text"},{"name":"n","type":"integer"}])";
    // Both the column name and a value contain the text ],"rows":[ escaped, so a plain search for
    // the end of the columns would stop too early.
    const std::string body1 = cols + R"(,"rows":[["],\"rows\":[x",1],["한글",2]]})";
    TDataPacket first = decodeDataPacket(body1);
    ASSERT_FALSE(first.sameShape);
    // The shape text is cols without its last character, the closing bracket of the columns array.
    EXPECT_EQ(first.shapeText, cols.substr(0, cols.size() - 1));
    EXPECT_EQ(first.fields[0].name, "a],\"rows\":[");
    // The first packet's shape text and fields become the known shape passed to the later calls.
    const TPacketShape known{first.shapeText, first.fields};

    const struct {
        const char* what;
        std::string body;
        bool same;
        int rows;
        QString firstText;
    } cases[] = {
        {"same columns", cols + R"(,"rows":[["],\"rows\":[y",7]]})", true, 1, QString::fromUtf8("],\"rows\":[y")},
        {"same columns, no rows", cols + R"(,"rows":[]})", true, 0, QString()},
        {"another column name", R"({"columns":[{"name":"b","type":"text"},{"name":"n","type":"integer"}],"rows":[["z",1]]})",
         false, 1, "z"},
        {"another type", R"({"columns":[{"name":"a],\"rows\":[","type":"text"},{"name":"n","type":"text"}],"rows":[["z","1"]]})",
         false, 1, "z"},
        {"another layout", R"({"rows":[["z",1]],"columns":[{"name":"a","type":"text"},{"name":"n","type":"integer"}]})",
         false, -1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rows < 0) { // rows before columns: refused whatever is known
            EXPECT_THROW(decodeDataPacket(c.body, &known), EOrvError);
            continue;
        }
        const TDataPacket p = decodeDataPacket(c.body, &known);
        EXPECT_EQ(p.sameShape, c.same);
        // A body read past the known shape carries no shape text of its own, while a freshly
        // decoded body offers one.
        EXPECT_EQ(p.shapeText.empty(), c.same);
        ASSERT_EQ(p.fields.size(), 2);
        ASSERT_EQ(p.rowCount, c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(text(p, 0, 0), c.firstText);
        }
    }
    // A known shape followed by broken rows is still refused.
    EXPECT_THROW(decodeDataPacket(cols + R"(,"rows":[["a","b"]]})", &known), EOrvError);
    // A known shape followed by rows that are cut off must throw too.
    EXPECT_THROW(decodeDataPacket(cols + R"(,"rows":[["a",1])", &known), EOrvError);
}

} // namespace

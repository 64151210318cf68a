/*
 * Decodes a JSON dataset in one in-place rapidjson pass. decodeDataPacket cuts out the columns
 * text to compare with a known shape, moves the body into the packet's pool, and parses that
 * buffer with PacketHandler. The handler is a state machine (Start, Top, Columns/Column, Rows/Row,
 * Done) that appends column definitions and then row-major cells, typed by the column types. Text
 * cells keep only an offset and length into the pool, which works because in-situ strings stay
 * inside the parsed buffer.
 */
#include "datapacket.h"

#include "dataerror.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <rapidjson/reader.h>

namespace {

using rapidjson::SizeType;

// Each callback returns false to stop the parse with an error, which decodeDataPacket turns into
// EOrvError.
class PacketHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PacketHandler> {
public:
    // base must be the start of the buffer being parsed, since string cells store offsets from it.
    PacketHandler(TDataPacket& p, const char* base) : m_p(p), m_base(base) {}
    // The columns are known already, and the text to read holds only the rows.
    void knownColumns() { m_haveColumns = true; }

    bool StartObject() {
        // Containers nested inside a skipped value deepen the skip count.
        if (m_skipping) return ++m_skip, true;
        if (m_st == St::Start) return m_st = St::Top, true;
        if (m_st == St::Columns) {
            m_col = TFieldDef();
            m_colKey = ColKey::None;
            return m_st = St::Column, true;
        }
        return false;
    }
    bool EndObject(SizeType) {
        if (m_skipping) return endSkipLevel();
        if (m_st == St::Column) {
            if (m_col.name.isNull()) m_col.name = QString(""); // a column without a name still counts
            m_p.fields.push_back(std::move(m_col));
            return m_st = St::Columns, true;
        }
        if (m_st == St::Top) return m_st = St::Done, true;
        return false;
    }
    // At the top level, "columns" and "rows" set m_expect, which StartArray checks; any other key
    // has its value skipped. Inside a column, unknown keys are skipped the same way.
    bool Key(const char* s, SizeType n, bool) {
        if (m_skipping) return true;
        if (m_st == St::Top) {
            if (eq(s, n, "columns")) m_expect = St::Columns;
            else if (eq(s, n, "rows")) m_expect = St::Rows;
            else beginSkip();
            return true;
        }
        if (m_st == St::Column) {
            m_colKey = eq(s, n, "name") ? ColKey::Name : eq(s, n, "type") ? ColKey::Type
                     : eq(s, n, "table") ? ColKey::Table : eq(s, n, "base") ? ColKey::Base : ColKey::None;
            if (m_colKey == ColKey::None) beginSkip();
            return true;
        }
        return false;
    }
    bool StartArray() {
        if (m_skipping) return ++m_skip, true;
        if (m_st == St::Top && m_expect == St::Columns) {
            m_expect = St::Start;
            m_p.fields.reserve(16);
            return m_st = St::Columns, true;
        }
        if (m_st == St::Top && m_expect == St::Rows) {
            // With knownColumns the fields already come from the known shape, so a body holding
            // only rows is accepted.
            if (!m_haveColumns) return false; // the types must be known before the values
            m_expect = St::Start;
            m_types.reserve(m_p.fields.size());
            for (const TFieldDef& f : m_p.fields) m_types.push_back(f.type);
            return m_st = St::Rows, true;
        }
        if (m_st == St::Rows) {
            m_index = 0;
            return m_st = St::Row, true;
        }
        return false;
    }
    bool EndArray(SizeType) {
        if (m_skipping) return endSkipLevel();
        if (m_st == St::Columns) {
            m_haveColumns = true;
            return m_st = St::Top, true;
        }
        if (m_st == St::Row) {
            // Each row needs exactly one value per column: [1,2] under three columns aborts the
            // parse.
            if (m_index != m_types.size()) return false;
            ++m_p.rowCount;
            return m_st = St::Rows, true;
        }
        if (m_st == St::Rows) return m_st = St::Top, true;
        return false;
    }

    bool Null() {
        if (m_skipping) return endSkipScalar();
        // A null inside a column object leaves that attribute at its default; outside a row, push
        // rejects it.
        if (m_st == St::Column) return true;
        return push(TCell());
    }
    bool Bool(bool b) {
        if (m_skipping) return endSkipScalar();
        if (m_st != St::Row || m_index >= m_types.size()) return false;
        const TFieldType t = m_types[m_index];
        if (t != ftBoolean && t != ftInteger && t != ftLargeint) return false;
        // JSON true stored in an integer column becomes 1.
        return pushInt(b ? 1 : 0);
    }
    bool Int(int v) { return integer(v); }
    bool Uint(unsigned v) { return integer(v); }
    bool Int64(int64_t v) { return integer(v); }
    bool Uint64(uint64_t v) {
        // Values above the qint64 maximum go through Double, which accepts them only for float
        // columns.
        if (v > uint64_t(std::numeric_limits<qint64>::max())) return Double(double(v));
        return integer(qint64(v));
    }
    bool Double(double v) {
        if (m_skipping) return endSkipScalar();
        // A fractional number accepts only float columns: 1.5 for an integer column aborts the
        // parse.
        if (m_st != St::Row || m_index >= m_types.size() || m_types[m_index] != ftFloat) return false;
        TCell c;
        c.null = false;
        c.d = v;
        return push(c);
    }
    bool String(const char* s, SizeType n, bool) {
        if (m_skipping) return endSkipScalar();
        if (m_st == St::Column) {
            const QString v = QString::fromUtf8(s, n);
            switch (m_colKey) {
            case ColKey::Name: m_col.name = v; break;
            case ColKey::Type: m_col.type = fieldTypeFromWire(s, n); break;
            case ColKey::Table: m_col.table = v; break;
            case ColKey::Base: m_col.base = v; break;
            case ColKey::None: break;
            }
            return true;
        }
        if (m_st != St::Row || m_index >= m_types.size()) return false;
        TCell c;
        c.null = false;
        switch (m_types[m_index]) {
        case ftInteger:
        case ftLargeint: {
            qint64 v = 0;
            const auto r = std::from_chars(s, s + n, v);
            if (r.ec != std::errc() || r.ptr != s + n) return false;
            c.i = v;
            break;
        }
        case ftFloat:
            c.d = std::strtod(s, nullptr); // in-situ strings end in NUL; also takes NaN, Infinity
            break;
        case ftBoolean:
            // Only "true", "t" and "1" count as true; "false", "yes" or any other text give false.
            c.i = (n == 4 && std::memcmp(s, "true", 4) == 0) || (n == 1 && (*s == 't' || *s == '1'));
            break;
        default:
            // No copy: the cell points at the unescaped string rapidjson left in place inside the
            // pool.
            c.s.off = quint32(s - m_base);
            c.s.len = quint32(n);
        }
        return push(c);
    }

    // The top object must be closed and the columns known, whether they were read or supplied.
    bool done() const { return m_st == St::Done && m_haveColumns; }

private:
    enum class St { Start, Top, Columns, Column, Rows, Row, Done };
    enum class ColKey { None, Name, Type, Table, Base };

    static bool eq(const char* s, SizeType n, const char* lit) {
        return std::strlen(lit) == n && std::memcmp(s, lit, n) == 0;
    }
    // Skip protocol: a scalar value at depth 0 ends the skip at once, and a container ends it when
    // its closing bracket brings the depth back to 0. For "x":{"a":[1]} the depth goes 1, 2, stays
    // 2 for the 1, then 1 and 0.
    void beginSkip() { m_skipping = true; m_skip = 0; }
    bool endSkipLevel() {
        if (--m_skip == 0) m_skipping = false;
        return true;
    }
    bool endSkipScalar() {
        if (m_skip == 0) m_skipping = false;
        return true;
    }
    // Integers fill float columns as doubles; for text columns they abort the parse, so 42 cannot
    // stand for "42".
    bool integer(qint64 v) {
        if (m_skipping) return endSkipScalar();
        if (m_st != St::Row || m_index >= m_types.size()) return false;
        const TFieldType t = m_types[m_index];
        if (t == ftFloat) {
            TCell c;
            c.null = false;
            c.d = double(v);
            return push(c);
        }
        if (t != ftInteger && t != ftLargeint && t != ftBoolean) return false;
        return pushInt(v);
    }
    bool pushInt(qint64 v) {
        TCell c;
        c.null = false;
        c.i = v;
        return push(c);
    }
    bool push(const TCell& c) {
        if (m_st != St::Row || m_index >= m_types.size()) return false;
        m_p.cells.push_back(c);
        ++m_index;
        return true;
    }

    TDataPacket& m_p;
    const char* m_base;
    St m_st = St::Start;
    St m_expect = St::Start;
    ColKey m_colKey = ColKey::None;
    TFieldDef m_col;
    std::vector<TFieldType> m_types;
    // Position of the next value within the current row.
    size_t m_index = 0;
    bool m_haveColumns = false;
    bool m_skipping = false;
    int m_skip = 0;
};

// The columns text of a body as the server writes it, {"columns":[...],"rows":[...]}; empty for
// any other layout. The first "],"rows":" ends it: inside a JSON string every quote is escaped.
std::string_view columnsText(const std::string& body) {
    constexpr std::string_view head = "{\"columns\":[";
    if (body.compare(0, head.size(), head) != 0) return {};
    // For {"columns":[{"name":"a"}],"rows":[[1]]} the result is {"columns":[{"name":"a"}, ending
    // just before the ']'.
    const size_t end = std::string_view(body).find("],\"rows\":[", head.size());
    if (end == std::string_view::npos) return {};
    return std::string_view(body).substr(0, end);
}

} // namespace

TDataPacket decodeDataPacket(std::string body, const TPacketShape* known) {
    TDataPacket p;
    const std::string_view shape = columnsText(body);
    size_t start = 0;
    // An empty shape means some other layout, which is always fully decoded.
    if (known && !shape.empty() && shape == known->text) {
        p.fields = known->fields;
        p.sameShape = true;
        // The rest, ],"rows":[...]}, read as {"rows":[...]}.
        start = shape.size() + 1;
        body[start] = '{';
    } else {
        p.shapeText = shape; // copied before the in-place parse changes the text
    }
    p.pool = std::move(body);
    // A value takes at least 2 bytes of JSON and rarely fewer than 8 ("null," is 5): reserving
    // for 8 saves the regrowth copies of a large result.
    p.cells.reserve(p.pool.size() / 8 + 16);
    // The base is taken after the move, because a moved std::string need not keep its buffer
    // address.
    PacketHandler handler(p, p.pool.data());
    if (p.sameShape) handler.knownColumns();
    rapidjson::InsituStringStream stream(p.pool.data() + start);
    rapidjson::Reader reader;
    const auto result = reader.Parse<rapidjson::kParseInsituFlag>(stream, handler);
    // A valid JSON text fails here too when it lacks columns or never closes the top object.
    if (result.IsError() || !handler.done())
        throw EOrvError(QStringLiteral("서버가 보낸 데이터를 읽을 수 없습니다 (offset %1)").arg(result.Offset()));
    // For example, a 4,000,000-byte body reserves 500,016 cells; with 2,000 cells used, that is
    // over 4 * 2,000 + 1,024 = 9,024, so the excess is released.
    if (p.cells.capacity() > 4 * p.cells.size() + 1024) p.cells.shrink_to_fit(); // a photo row, mostly text
    return p;
}

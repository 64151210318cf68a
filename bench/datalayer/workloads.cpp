/*
 * Builds three benchmark tables in a database and supplies the measured reads over them along two
 * paths. ClientPath sends the SQL through the server and the client dataset layer, and DirectPath
 * sends the same SQL text straight through libpq. Both paths take their text from oneRowSql,
 * wideSql and photoSql, so their counts can be compared. Each read returns the non-null values,
 * the characters or the photo bytes it received. createTables must have run before either path
 * reads, and dropTables removes the tables again.
 */
#include "workloads.h"

#include "serverauth.h"

#include "sqlquote.h"
#include "tableopen.h"

#include <stdexcept>

namespace workloads {

namespace {

// Accepts either a command or a row result. The error text is copied before PQclear frees the
// result, so the exception still carries the server's message.
void run(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    const std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

// On failure the handle is finished before the throw, so nothing is left open. On success the
// caller owns the connection and must PQfinish it.
PGconn* connect(const std::string& conninfo) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string err = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(err);
    }
    return c;
}

} // namespace

void createTables(const std::string& conninfo) {
    PGconn* c = connect(conninfo);
    std::string wide = "create table bench_wide (id int primary key";
    std::string select = "insert into bench_wide select g";
    // The kinds and value templates are both indexed by i % 6, so column types repeat every six
    // columns and each value fits its column's type. For example, i = 7 gives column c07 of type
    // int4 filled with g * 7. Templates without %d ignore the extra argument.
    const char* kinds[] = {"varchar(20)", "int4", "numeric(15,0)", "timestamp", "varchar(8)", "numeric(22,2)"};
    const char* values[] = {"'직원' || g || '번'", "g * %d", "g * 1000 + %d", "timestamp '2024-05-01' + g * interval '1 minute'",
                            "to_char(date '2024-01-01' + g, 'YYYYMMDD')", "g * 1.25 + %d"};
    // Columns c01 to c29 plus id make the table's 30 columns.
    for (int i = 1; i < 30; ++i) {
        char col[16], val[160];
        std::snprintf(col, sizeof col, "c%02d", i);
        std::snprintf(val, sizeof val, values[i % 6], i);
        wide += std::string(", ") + col + " " + kinds[i % 6];
        select += std::string(", ") + val;
    }
    wide += ")";
    select += " from generate_series(1, 1000) g";
    // Dropping all three tables first lets createTables run again over tables that already exist.
    run(c, "drop table if exists bench_one, bench_wide, bench_photo");
    run(c, "create table bench_one (id int primary key, name varchar(20), amt numeric(15,0), regdate timestamp, "
           "code varchar(10))");
    // Ids run from 1 to kLookupRows, so oneRowSql(key) matches exactly one row for a key in that
    // range and none outside it.
    run(c, "insert into bench_one select g, '홍길동' || g, g * 1000, timestamp '2024-05-01 09:00' + g * interval '1 s', "
           "'C' || g from generate_series(1, " + std::to_string(kLookupRows) + ") g");
    run(c, wide);
    run(c, select);
    // 3,200 md5 digests: 51,200 bytes of photo per row.
    run(c, "create table bench_photo (id int primary key, pic bytea)");
    // string_agg ordered by g fixes the byte order for each p, and grouping by p yields one row
    // per photo, kPhotos rows in all.
    run(c, "insert into bench_photo select p, decode(string_agg(md5(p || ':' || g), '' order by g), 'hex') "
           "from generate_series(1, " + std::to_string(kPhotos) + ") p, generate_series(1, 3200) g group by p");
    // The server runs a member's requests as the member's own role.
    run(c, "grant select on bench_one, bench_wide, bench_photo to orv_member");
    // Refreshes the planner statistics after the bulk inserts, so the timed queries plan against
    // the real row counts.
    run(c, "analyze bench_one, bench_wide, bench_photo");
    PQfinish(c);
}

void dropTables(const std::string& conninfo) {
    PGconn* c = connect(conninfo);
    run(c, "drop table if exists bench_one, bench_wide, bench_photo");
    PQfinish(c);
}

// The key is turned into text, quoted, then cast back with ::int so the comparison is made against
// the int primary key.
QString oneRowSql(int key) {
    return QStringLiteral("select id, name, amt, regdate, code from bench_one where id = ") +
           fsSqlQuote(QString::number(key)) + QStringLiteral("::int");
}

// Ordering by id gives both paths the rows in the same order.
QString wideSql() { return QStringLiteral("select * from bench_wide order by id"); }

QString photoSql(int key) {
    return QStringLiteral("select id, pic from bench_photo where id = ") + fsSqlQuote(QString::number(key)) +
           QStringLiteral("::int");
}

// ---- through the server and the client data layer ----

ClientPath::ClientPath(int port) {
    pConnectServerPort(m_conn, QStringLiteral("HostName= 127.0.0.1"), QString::number(port));
}

void ClientPath::login(int port) {
    TSQLConnection conn(QStringLiteral("SQLConnection1"));
    pConnectServerPort(conn, QStringLiteral("HostName= 127.0.0.1"), QString::number(port));
    if (foServerLogin(conn, QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01")).result != TServerLogin::Ok)
        throw std::runtime_error("the fixture's login FIXA/B01 was refused");
}

// Runs the SQL through the named provider into m_cds, then counts the non-null values over every
// row and field. For example, one bench_one row with five non-null columns returns 5, the same
// count DirectPath::oneRow gives for that key.
long ClientPath::open(const QString& provider, const QString& sql) {
    if (!fbTableOpen(m_provider, m_cds, provider, sql)) throw std::runtime_error("query failed: " + sql.toStdString());
    long seen = 0;
    const int fields = m_cds.FieldCount();
    for (int r = 0; r < m_cds.RecordCount(); ++r)
        for (int f = 0; f < fields; ++f) seen += !m_cds.valueAt(r, f).IsNull();
    return seen;
}

long ClientPath::oneRow(int key) { return open(QStringLiteral("dstpFind1"), oneRowSql(key)); }

long ClientPath::wide() { return open(QStringLiteral("dstpOpen1"), wideSql()); }

// open's count is discarded; here the lengths of every value as the dataset renders it as a string
// are summed instead.
long ClientPath::wideAsStrings() {
    open(QStringLiteral("dstpOpen1"), wideSql());
    long chars = 0;
    const int fields = m_cds.FieldCount();
    for (int r = 0; r < m_cds.RecordCount(); ++r)
        for (int f = 0; f < fields; ++f) chars += m_cds.valueAt(r, f).AsString().size();
    return chars;
}

long ClientPath::photo(int key) {
    open(QStringLiteral("dstpOpenPic1"), photoSql(key));
    return long(m_cds.FieldByName(QStringLiteral("pic")).AsBytes().size());
}

// ---- directly through libpq ----

DirectPath::DirectPath(const std::string& conninfo) : m_conn(connect(conninfo)) {}

DirectPath::~DirectPath() { PQfinish(m_conn); }

// Only a row result passes. The caller owns the returned PGresult and must PQclear it.
PGresult* DirectPath::exec(const QString& sql) {
    PGresult* r = PQexec(m_conn, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string err = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(err);
    }
    return r;
}

long DirectPath::oneRow(int key) {
    PGresult* r = exec(oneRowSql(key));
    long seen = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int f = 0; f < PQnfields(r); ++f) seen += !PQgetisnull(r, i, f);
    PQclear(r);
    return seen;
}

long DirectPath::wide() {
    PGresult* r = exec(wideSql());
    long seen = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int f = 0; f < PQnfields(r); ++f) seen += !PQgetisnull(r, i, f);
    PQclear(r);
    return seen;
}

long DirectPath::wideAsStrings() {
    PGresult* r = exec(wideSql());
    long chars = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int f = 0; f < PQnfields(r); ++f)
            chars += QString::fromUtf8(PQgetvalue(r, i, f), PQgetlength(r, i, f)).size();
    PQclear(r);
    return chars;
}

long DirectPath::photo(int key) {
    PGresult* r = exec(photoSql(key));
    size_t length = 0;
    // The pic value arrives in bytea text form. PQunescapeBytea turns it into raw bytes and
    // reports their count, which is what is returned, and the buffer is released with PQfreemem.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, 0, 1)), &length);
    PQfreemem(bytes);
    PQclear(r);
    return long(length);
}

} // namespace workloads

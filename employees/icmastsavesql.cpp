/*
 * Builds the register's insert, update and delete statements as text, passing every value through
 * fsSqlQuote. Column and value pairs are built once per table, personal for inmast and options for
 * inmastwork. Each set is then written either as an update's set list or as an insert's column and
 * value lists, so both write the same columns in the same order. Rows are picked by inmid, inhcode
 * and inswno.
 */
#include "icmastsavesql.h"

#include "sqlquote.h"

#include <QStringList>

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

// Starts with a space so it can follow a table name or a set list directly.
QString key(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral(" where inmid = ") + q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) +
           QStringLiteral(" and inswno = ") + q(swno);
}

// "column = value" pairs in order.
using Pairs = QList<QPair<QString, QString>>;

// Example: {{"a", "'1'"}, {"b", "'2'"}} gives "a = '1', b = '2'".
QString setList(const Pairs& pairs) {
    QStringList parts;
    for (const auto& [column, value] : pairs) parts << column + QStringLiteral(" = ") + value;
    return parts.join(QStringLiteral(", "));
}

// Columns and values come from the same pairs, so they stay aligned: {{"a", "'1'"}, {"b", "'2'"}}
// gives "insert into t (a, b) values ('1', '2')".
QString insert(const QString& table, const Pairs& pairs) {
    QStringList columns, values;
    for (const auto& [column, value] : pairs) {
        columns << column;
        values << value;
    }
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The personal columns of inmast, as both the update and the insert write them.
Pairs personal(const QString& hcode, const TIcMastValues& v) {
    // inhcode is taken from the hcode argument, not from v.
    return {{"inname", q(v.name)},       {"inename", q(v.ename)},      {"inbirth", q(v.birth)},
            {"injuno", q(v.juno)},       {"inhcode", q(hcode)},        {"ingender", q(v.gender)},
            {"inforeigner", q(v.foreigner)}, {"inzipcode", q(v.zip)},  {"inaddr1", q(v.addr1)},
            {"inaddr2", q(v.addr2)},     {"inbank", q(v.bank)},        {"inbankno", q(v.bankno)},
            {"inphone", q(v.phone)},     {"ininal", q(v.idate)},       {"inonal", q(v.odate)},
            {"inpname", q(v.pname)},     {"indname", q(v.dname)},      {"inrfcard", q(v.rfcard)}};
}

// The option columns of inmastwork.
Pairs options(const TIcMastValues& v) {
    // Numbers are quoted first and then cast in the statement. buinwon is turned into text with
    // QString::number. The radio choices go through fsChoiceText, so a group with nothing chosen
    // stores ''.
    return {{"inmgubun", q(fsChoiceText(v.mgubun))},
            {"inmoney", q(v.money) + QStringLiteral("::numeric")},
            {"inbuinwon", q(QString::number(v.buinwon)) + QStringLiteral("::integer")},
            {"indgubun", q(fsChoiceText(v.dgubun))},
            {"indate", q(v.indate)},
            {"inworkt", q(v.workt)},
            {"inrestt", q(v.restt)},
            {"insudangt", q(v.sudangt)},
            {"ingongt", q(v.gongt)},
            {"ininsurt", q(v.insurt)},
            {"intaxt", q(v.taxt)},
            {"inpaygubn", q(fsChoiceText(v.paygubn))}};
}

} // namespace

// Example: -1 gives "" and 2 gives "2".
QString fsChoiceText(int index) { return index < 0 ? QString() : QString::number(index); }

QString fsFreeCardSql(const QString& mid, const QString& hcode, const QString& card) {
    // Matches on the card alone, not the employee number, so every holder in the branch loses it.
    return QStringLiteral("update inmast set inrfcard = '' where inmid = ") + q(mid) +
           QStringLiteral(" and inhcode = ") + q(hcode) + QStringLiteral(" and inrfcard = ") + q(card);
}

QString fsCardHolderSql(const QString& hcode, const QString& swno, const QString& card, bool branchTakeOver) {
    // The flag is passed as a literal true or false, as the fourth argument of orv_card_used. What
    // counts as a holder is decided by the database function.
    return QStringLiteral("select 1 as used from orv_card_used(") + q(card) + QStringLiteral(", ") + q(hcode) +
           QStringLiteral(", ") + q(swno) + (branchTakeOver ? QStringLiteral(", true)") : QStringLiteral(", false)"));
}

QString fsUpdateInmastSql(const QString& mid, const QString& hcode, const TIcMastValues& v, bool clearIdcode) {
    Pairs set = personal(hcode, v);
    // Appends inidcode = '' after the personal columns. The value is a literal empty string, not a
    // quoted value from v.
    if (clearIdcode) set << QPair<QString, QString>{"inidcode", "''"};
    return QStringLiteral("update inmast set ") + setList(set) + key(mid, hcode, v.swno);
}

QString fsInsertInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v) {
    // The key columns and the identification code come first, followed by the option columns.
    Pairs values{{"inmid", q(mid)}, {"inhcode", q(hcode)}, {"inswno", q(v.swno)}, {"inidcode", q(v.idcode)}};
    values << options(v);
    return insert(QStringLiteral("inmastwork"), values);
}

QString fsInsertMissingInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v) {
    // PostgreSQL skips the insert when a row with the same three key columns exists. This needs a
    // unique constraint or index on those columns.
    return fsInsertInmastworkSql(mid, hcode, v) + QStringLiteral(" on conflict (inmid, inhcode, inswno) do nothing");
}

QString fsUpdateInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v, bool clearIdcode) {
    Pairs set = options(v);
    if (clearIdcode) set << QPair<QString, QString>{"inidcode", "''"};
    return QStringLiteral("update inmastwork set ") + setList(set) + key(mid, hcode, v.swno);
}

QString fsInsertInmastSql(const QString& mid, const QString& hcode, const TIcMastValues& v) {
    // The identification code always starts as the literal ''. inhcode is added by personal.
    Pairs values{{"inmid", q(mid)}, {"inidcode", "''"}, {"inswno", q(v.swno)}};
    values << personal(hcode, v);
    return insert(QStringLiteral("inmast"), values);
}

QString fsDeleteInmastSql(const QString& mid, const QString& hcode, const QString& swno) {
    // The key clause is built from the three parts given, not from a values struct.
    return QStringLiteral("delete from inmast") + key(mid, hcode, swno);
}

QString fsDeleteInmastworkSql(const QString& mid, const QString& hcode, const QString& swno) {
    return QStringLiteral("delete from inmastwork") + key(mid, hcode, swno);
}

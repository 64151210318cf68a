// The statements of the pay rows (inpay) of one pay cycle: the screen's query, the receive,
// copy, save, reset and delete commands, the pay date list and what the columns depend on.
// Every value enters the text through fsSqlQuote.
#pragma once

#include "paycycle.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a save writes into one pay row, and which row it is.
struct TPayRowValues {
    QString inswno, inhcode, inmgubun, inpaygubn;
    std::optional<QString> inpaynalop1, inpaynalop2; // nullopt: NULL, as read
    qint64 inkum = 0, inkumsum = 0;
    std::array<qint64, 5> insu{}, ingo{};
    qint64 ininsh = 0, ininsnp = 0, ininso = 0, ininse = 0, inintax = 0, inintax1 = 0;
    qint64 intotkum = 0, inworkckum = 0;
    QString inworkday, inworktime, inremark;
    std::optional<QString> inworkweek; // two decimals; nullopt: NULL
    QString inwksudang;                // weekly cycle only
    // The statutory parts of the expected pay by column (fsStatutoryColumns), as text; nullopt: NULL.
    QMap<QString, std::optional<QString>> statutory;
};

// The inpay columns of the expected pay's statutory parts: the ordinary hourly wage, the minutes
// and premiums by kind, the weekly paid holiday and the calculation's notes. Read, saved and
// copied with the row.
const QStringList& fsStatutoryColumns();

namespace PayRowSql {

// The pay rows of a pay date with the employee's name, flags and dependants, the branch's
// allowance tax kinds and working-time settings; grouped so that agreeing work-info rows list an
// employee once (the daily cycle lists every one). Ordered by name then number, or the reverse.
QString fsOpenSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle, bool byName);

// Employee numbers of the rows of a pay date (whether any exist).
QString fsFindSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle);
// Removes every row of a pay date.
QString fsDeleteAllSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle);
// Removes one employee's row of a pay date.
QString fsDeleteOneSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle,
                       const QString& swno);

// One row per employee of the branch who is hired, has not left and is paid on this cycle, with
// the work period op1..op2 (the daily cycle: the work date op1, no end). An empty pay cycle or
// pay type of the work info counts as monthly; an employee without work info is not received.
QString fsReceiveSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle,
                     const QString& op1, const QString& op2);

// The latest pay date of the cycle before payDate (one row, or none).
QString fsCopySourceSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle);
// The rows of sourceDate copied to payDate, identical rows once. The work period: monthly op1..op2,
// weekly the source rows' own, daily the work date op1.
QString fsCopySql(const QString& mid, const QString& hcode, const QString& sourceDate, const QString& payDate,
                  TPayCycle cycle, const QString& op1, const QString& op2);

// The update of one row by a save. The weekly cycle also writes inwksudang.
QString fsUpdateSql(const QString& mid, const QString& payDate, TPayCycle cycle, const TPayRowValues& v);

// The cycle's pay dates, newest first, with the two halves of inpayoption as date1 and date2;
// `exclude` (when not empty) is left out.
QString fsPayDateListSql(const QString& mid, const QString& hcode, TPayCycle cycle,
                         const QString& exclude = QString());

// The distinct flag strings (insudangt, ingongt, ininsurt, intaxt) of the cycle's employees.
QString fsColumnFlagsSql(const QString& mid, const QString& hcode, TPayCycle cycle);
// The branch's public holidays (kind 'H', value the entry) and the minimum hourly wage in force on
// payDate (kind 'M', at most one row).
QString fsPayLawSql(const QString& mid, const QString& hcode, const QString& payDate);
// The branch's allowance and deduction names with the allowances' tax kinds.
QString fsPayConfSql(const QString& mid, const QString& hcode);

} // namespace PayRowSql

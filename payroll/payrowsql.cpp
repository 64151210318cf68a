/*
 * Builds the SQL text for the pay table inpay. It covers opening a pay date's rows with employee,
 * branch, work-info and time settings, and finding, deleting, receiving and copying a pay date's
 * rows. It also builds the update of one row and the lookups of pay dates, column flags, holidays
 * with the minimum wage, and the branch's allowance names. Every value passes through fsSqlQuote,
 * numbers included. whereDate supplies the pay-date-and-cycle key shared by open, find, delete and
 * copy.
 */
#include "payrowsql.h"

#include "sqlquote.h"

#include <QStringList>

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

// An unset value becomes the keyword null. A set value, even an empty one, becomes a quoted
// string.
QString orNull(const std::optional<QString>& v) { return v ? q(*v) : QStringLiteral("null"); }

// Amounts go into the text quoted, like strings, so the server converts them to the column type.
QString num(qint64 v) { return q(QString::number(v)); }

// The inpay columns every screen reads, in the table's order.
QStringList payColumns() {
    QStringList c{QStringLiteral("inmid"),      QStringLiteral("inhcode"),     QStringLiteral("inpaynal"),
                  QStringLiteral("inswno"),     QStringLiteral("inmgubun"),    QStringLiteral("inpaygubn"),
                  QStringLiteral("inpayoption"), QStringLiteral("inpaynalop1"), QStringLiteral("inpaynalop2"),
                  QStringLiteral("inkum"),      QStringLiteral("inkumsum"),    QStringLiteral("inworkday"),
                  QStringLiteral("inworktime"), QStringLiteral("inworkweek"),  QStringLiteral("inworkckum"),
                  QStringLiteral("inwksudang")};
    for (int k = 1; k <= 5; ++k) c << QStringLiteral("insu%1").arg(k);
    for (int k = 1; k <= 5; ++k) c << QStringLiteral("ingo%1").arg(k);
    c << QStringLiteral("ininsh") << QStringLiteral("ininsnp") << QStringLiteral("ininso") << QStringLiteral("ininse")
      << QStringLiteral("inintax") << QStringLiteral("inintax1") << QStringLiteral("intotkum")
      << QStringLiteral("inremark");
    // The statutory columns come last, so open, copy and update all draw on the one list in
    // fsStatutoryColumns.
    return c + fsStatutoryColumns();
}

QString whereDate(const QString& alias, const QString& mid, const QString& hcode, const QString& payDate,
                  TPayCycle cycle) {
    // alias is "p." or "s." to qualify the columns, or empty for a single-table statement.
    // Comparing inpaygubn with the cycle code keeps each cycle's rows of the same date apart.
    return alias + QStringLiteral("inmid = ") + q(mid) + QStringLiteral(" and ") + alias + QStringLiteral("inhcode = ") +
           q(hcode) + QStringLiteral(" and ") + alias + QStringLiteral("inpaynal = ") + q(payDate) +
           QStringLiteral(" and ") + alias + QStringLiteral("inpaygubn = ") + q(fsCycleCode(cycle));
}

// An empty cycle or pay type of the work info is the monthly one.
QString workCycle() {
    // Example: a work-info cycle that is NULL or '' counts as '2', the same as a stored '2'.
    return QStringLiteral("(case when coalesce(w.inpaygubn, '') = '' then '2' else w.inpaygubn end)");
}

} // namespace

const QStringList& fsStatutoryColumns() {
    // fsUpdateSql writes a statutory value only when its name is in this list, and the open and
    // copy statements carry these columns too.
    static const QStringList columns{QStringLiteral("instdrate"),  QStringLiteral("inovmin"),     QStringLiteral("innightmin"),
                                     QStringLiteral("inholimin"),  QStringLiteral("inholiovmin"), QStringLiteral("inovkum"),
                                     QStringLiteral("innightkum"), QStringLiteral("inholikum"),   QStringLiteral("injuhumin"),
                                     QStringLiteral("injuhukum"),  QStringLiteral("incalcnote")};
    return columns;
}

namespace PayRowSql {

QString fsOpenSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle, bool byName) {
    QStringList select, group;
    // Each selected column is also a group column, so grouping folds only rows that are identical
    // in every selected column.
    for (const QString& c : payColumns()) {
        select << QStringLiteral("p.") + c;
        group << QStringLiteral("p.") + c;
    }
    select << QStringLiteral("m.inname");
    group << QStringLiteral("m.inname");
    for (int k = 1; k <= 5; ++k) {
        select << QStringLiteral("c.insuchk%1").arg(k);
        group << QStringLiteral("c.insuchk%1").arg(k);
    }
    // The time setting is cast to text and renamed in the select, but grouped by its raw column.
    select << QStringLiteral("w.inworkt::varchar(5) as worktcnf");
    group << QStringLiteral("w.inworkt");
    QStringList flags{QStringLiteral("inrestt"), QStringLiteral("insudangt"), QStringLiteral("ingongt"),
                      QStringLiteral("ininsurt"), QStringLiteral("intaxt"), QStringLiteral("inbuinwon"),
                      QStringLiteral("indgubun"), QStringLiteral("indate")};
    for (const QString& f : flags) {
        select << QStringLiteral("w.") + f;
        group << QStringLiteral("w.") + f;
    }
    // What the statutory parts need: the hire and leaving dates and the branch's settings.
    for (const char* col : {"m.ininal", "m.inonal", "c.infive", "c.inilhal", "c.inmonthhours"}) {
        select << QLatin1String(col);
        group << QLatin1String(col);
    }
    // gubun is derived from p.inmgubun, which is already grouped, so it needs no group entry of
    // its own.
    select << QStringLiteral("(case p.inmgubun when '0' then '시급' when '1' then '일급' when '2' then '월급' "
                             "else '' end)::varchar(5) as gubun");
    // Five slots, each with eight intimeconf columns, make 40 columns in all, each both selected
    // and grouped.
    for (int n = 1; n <= 5; ++n)
        for (const char* col : {"inhour", "inmin", "outhour", "outmin", "rshour", "rsmin", "rehour", "remin"}) {
            const QString name = QStringLiteral("t.") + QLatin1String(col) + QString::number(n);
            select << name;
            group << name;
        }
    // Two typed null columns, the same on every row, so they need no group entry.
    select << QStringLiteral("null::timestamp as inintimew") << QStringLiteral("null::timestamp as inouttimew");

    QString sql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) +
                  QStringLiteral(" from inpay p"
                                 " left join inmast m on (m.inmid = p.inmid and m.inhcode = p.inhcode and m.inswno = p.inswno)"
                                 " left join inpayconf c on (c.inmid = p.inmid and c.inhcode = p.inhcode)"
                                 " left join inmastwork w on (w.inmid = p.inmid and w.inhcode = p.inhcode and w.inswno = p.inswno)"
                                 " left join intimeconf t on (t.inmid = p.inmid and t.inhcode = p.inhcode)"
                                 " where ") +
                  whereDate(QStringLiteral("p."), mid, hcode, payDate, cycle);
    // Daily rows are not grouped. Other cycles group by every column, which folds rows that the
    // joins would otherwise duplicate exactly.
    if (cycle != TPayCycle::Daily) sql += QStringLiteral(" group by ") + group.join(QStringLiteral(", "));
    // With byName, rows sort by name and then number; otherwise by number and then name.
    sql += byName ? QStringLiteral(" order by m.inname, p.inswno") : QStringLiteral(" order by p.inswno, m.inname");
    return sql;
}

QString fsFindSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle) {
    // Only employee numbers are read, because callers check just whether any row exists.
    return QStringLiteral("select inswno from inpay where ") + whereDate(QString(), mid, hcode, payDate, cycle);
}

QString fsDeleteAllSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle) {
    return QStringLiteral("delete from inpay where ") + whereDate(QString(), mid, hcode, payDate, cycle);
}

QString fsDeleteOneSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle,
                       const QString& swno) {
    // The delete-all condition, narrowed to one employee.
    return fsDeleteAllSql(mid, hcode, payDate, cycle) + QStringLiteral(" and inswno = ") + q(swno);
}

QString fsReceiveSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle,
                     const QString& op1, const QString& op2) {
    const bool daily = cycle == TPayCycle::Daily;
    // The daily cycle leaves inpaynalop2 out of the column list altogether.
    QString sql = QStringLiteral("insert into inpay (inmid, inswno, inhcode, inpaynal, inmgubun, inkum, inpaygubn, "
                                 "inpayoption, inpaynalop1") +
                  (daily ? QString() : QStringLiteral(", inpaynalop2")) +
                  QStringLiteral(") select distinct m.inmid, m.inswno, m.inhcode, ") + q(payDate) +
                  QStringLiteral(", (case when coalesce(w.inmgubun, '') = '' then '2' else w.inmgubun end), "
                                 "w.inmoney, ") +
                  q(fsCycleCode(cycle)) + QStringLiteral(", '', ") + q(op1);
    // op2 is added only when inpaynalop2 was named, so the value list matches the column list.
    if (!daily) sql += QStringLiteral(", ") + q(op2);
    // Only employees with a hire date, no leaving date, a work-info row and this cycle's code
    // (empty counting as '2') are received. not exists skips employees already on the date and
    // cycle.
    sql += QStringLiteral(" from inmast m left join inmastwork w"
                          " on (w.inmid = m.inmid and w.inhcode = m.inhcode and w.inswno = m.inswno)"
                          " where m.inmid = ") +
           q(mid) + QStringLiteral(" and m.inhcode = ") + q(hcode) +
           QStringLiteral(" and trim(coalesce(m.ininal, '')) <> '' and trim(coalesce(m.inonal, '')) = ''"
                          " and w.inswno is not null and ") +
           workCycle() + QStringLiteral(" = ") + q(fsCycleCode(cycle)) +
           QStringLiteral(" and not exists (select 1 from inpay x where x.inmid = m.inmid and x.inhcode = m.inhcode"
                          " and x.inswno = m.inswno and x.inpaynal = ") +
           q(payDate) + QStringLiteral(" and x.inpaygubn = ") + q(fsCycleCode(cycle)) + QStringLiteral(")");
    return sql;
}

QString fsCopySourceSql(const QString& mid, const QString& hcode, const QString& payDate, TPayCycle cycle) {
    // Descending order with limit 1 gives the latest pay date strictly before payDate, for this
    // cycle only.
    return QStringLiteral("select ip.inpaynal from inpay ip where ip.inmid = ") + q(mid) +
           QStringLiteral(" and ip.inhcode = ") + q(hcode) + QStringLiteral(" and ip.inpaygubn = ") +
           q(fsCycleCode(cycle)) + QStringLiteral(" and ip.inpaynal < ") + q(payDate) +
           QStringLiteral(" order by ip.inpaynal desc limit 1");
}

QString fsCopySql(const QString& mid, const QString& hcode, const QString& sourceDate, const QString& payDate,
                  TPayCycle cycle, const QString& op1, const QString& op2) {
    QStringList copied{QStringLiteral("inworkweek"), QStringLiteral("inworkckum"), QStringLiteral("inkum"),
                       QStringLiteral("inkumsum"),   QStringLiteral("inworkday"),  QStringLiteral("inworktime")};
    for (int k = 1; k <= 5; ++k) copied << QStringLiteral("insu%1").arg(k);
    for (int k = 1; k <= 5; ++k) copied << QStringLiteral("ingo%1").arg(k);
    copied << QStringLiteral("ininsh") << QStringLiteral("ininsnp") << QStringLiteral("ininso")
           << QStringLiteral("ininse") << QStringLiteral("inintax") << QStringLiteral("inintax1")
           << QStringLiteral("intotkum") << QStringLiteral("inremark");
    copied << fsStatutoryColumns();
    QString period;
    // Monthly and daily rows take the period typed in, with a null end for daily. Weekly rows keep
    // the source rows' own period.
    switch (cycle) {
    case TPayCycle::Monthly: period = q(op1) + QStringLiteral(", ") + q(op2); break;
    case TPayCycle::Weekly: period = QStringLiteral("s.inpaynalop1, s.inpaynalop2"); break;
    case TPayCycle::Daily: period = q(op1) + QStringLiteral(", null"); break;
    }
    QStringList from;
    for (const QString& c : copied) from << QStringLiteral("s.") + c;
    // inpayoption becomes '', and the pay type and cycle come from the source row. distinct folds
    // source rows that are identical in every copied column.
    return QStringLiteral("insert into inpay (inmid, inhcode, inpaynal, inswno, inmgubun, inpaygubn, inpayoption, "
                          "inpaynalop1, inpaynalop2, ") +
           copied.join(QStringLiteral(", ")) + QStringLiteral(") select distinct s.inmid, s.inhcode, ") + q(payDate) +
           QStringLiteral(", s.inswno, s.inmgubun, s.inpaygubn, '', ") + period + QStringLiteral(", ") +
           from.join(QStringLiteral(", ")) + QStringLiteral(" from inpay s where ") +
           whereDate(QStringLiteral("s."), mid, hcode, sourceDate, cycle);
}

QString fsUpdateSql(const QString& mid, const QString& payDate, TPayCycle cycle, const TPayRowValues& v) {
    QStringList set{QStringLiteral("inkum = ") + num(v.inkum), QStringLiteral("inkumsum = ") + num(v.inkumsum)};
    for (int k = 1; k <= 5; ++k) set << QStringLiteral("insu%1 = ").arg(k) + num(v.insu[size_t(k - 1)]);
    for (int k = 1; k <= 5; ++k) set << QStringLiteral("ingo%1 = ").arg(k) + num(v.ingo[size_t(k - 1)]);
    set << QStringLiteral("ininsh = ") + num(v.ininsh) << QStringLiteral("ininsnp = ") + num(v.ininsnp)
        << QStringLiteral("ininso = ") + num(v.ininso) << QStringLiteral("ininse = ") + num(v.ininse)
        << QStringLiteral("inintax = ") + num(v.inintax) << QStringLiteral("inintax1 = ") + num(v.inintax1)
        << QStringLiteral("inworkday = ") + q(v.inworkday) << QStringLiteral("inworktime = ") + q(v.inworktime)
        << QStringLiteral("intotkum = ") + num(v.intotkum) << QStringLiteral("inpayoption = ''")
        // The remark is typed in the grid like the amounts; it is kept the same way.
        << QStringLiteral("inremark = ") + q(v.inremark)
        << QStringLiteral("inpaynalop1 = ") + orNull(v.inpaynalop1)
        << QStringLiteral("inpaynalop2 = ") + orNull(v.inpaynalop2)
        << QStringLiteral("inworkckum = ") + num(v.inworkckum)
        // Every cycle keeps the week count it computed; the monthly one would otherwise lose it.
        << QStringLiteral("inworkweek = ") + orNull(v.inworkweek);
    // inwksudang is written only for the weekly cycle; other cycles leave the stored value as it
    // is.
    if (cycle == TPayCycle::Weekly) set << QStringLiteral("inwksudang = ") + q(v.inwksudang);
    for (auto it = v.statutory.cbegin(); it != v.statutory.cend(); ++it)
        if (fsStatutoryColumns().contains(it.key())) set << it.key() + QStringLiteral(" = ") + orNull(it.value());
    // The row is matched by branch, employee, pay date, pay type and cycle. coalesce lets a NULL
    // stored pay type match an empty value from the set.
    return QStringLiteral("update inpay set ") + set.join(QStringLiteral(", ")) + QStringLiteral(" where inmid = ") +
           q(mid) + QStringLiteral(" and inswno = ") + q(v.inswno) + QStringLiteral(" and inhcode = ") + q(v.inhcode) +
           QStringLiteral(" and inpaynal = ") + q(payDate) + QStringLiteral(" and coalesce(inmgubun, '') = ") +
           q(v.inmgubun) + QStringLiteral(" and inpaygubn = ") + q(v.inpaygubn);
}

QString fsPayDateListSql(const QString& mid, const QString& hcode, TPayCycle cycle, const QString& exclude) {
    // date1 is characters 1 to 8 of inpayoption, and date2 is characters 10 to 17, skipping the
    // ninth.
    QString sql = QStringLiteral("select distinct inpaynal, coalesce(inpayoption, '') as inpayoption,"
                                 " substr(coalesce(inpayoption, ''), 1, 8) as date1,"
                                 " substr(coalesce(inpayoption, ''), 10, 8) as date2"
                                 " from inpay where inmid = ") +
                  q(mid) + QStringLiteral(" and inhcode = ") + q(hcode) + QStringLiteral(" and inpaygubn = ") +
                  q(fsCycleCode(cycle));
    // An empty exclude adds no filter.
    if (!exclude.isEmpty()) sql += QStringLiteral(" and inpaynal <> ") + q(exclude);
    // Newest pay date first. distinct still returns a date once per different inpayoption.
    return sql + QStringLiteral(" order by inpaynal desc");
}

QString fsColumnFlagsSql(const QString& mid, const QString& hcode, TPayCycle cycle) {
    // distinct gives one row per combination of the four flags among the branch's employees of the
    // cycle, with NULL flags read as ''. The inner join leaves out employees who have no work
    // info.
    return QStringLiteral("select distinct coalesce(w.insudangt, '') as insudangt, coalesce(w.ingongt, '') as ingongt,"
                          " coalesce(w.ininsurt, '') as ininsurt, coalesce(w.intaxt, '') as intaxt"
                          " from inmast m join inmastwork w on (w.inmid = m.inmid and w.inhcode = m.inhcode"
                          " and w.inswno = m.inswno and coalesce(w.inidcode, '') = coalesce(m.inidcode, ''))"
                          " where m.inmid = ") +
           q(mid) + QStringLiteral(" and m.inhcode = ") + q(hcode) + QStringLiteral(" and ") + workCycle() +
           QStringLiteral(" = ") + q(fsCycleCode(cycle));
}

QString fsPayLawSql(const QString& mid, const QString& hcode, const QString& payDate) {
    // Holiday rows come as kind 'H' with their date. At most one 'M' row follows, holding the
    // mwkum of the latest mwdate on or before payDate. The parentheses keep order by and limit
    // inside the second branch.
    return QStringLiteral("select 'H'::varchar(1) as kind, inhdate as value from inholiday where inmid = ") + q(mid) +
           QStringLiteral(" and inhcode = ") + q(hcode) +
           QStringLiteral(" union all (select 'M', mwkum::varchar from inminwage where mwdate <= ") + q(payDate) +
           QStringLiteral(" order by mwdate desc limit 1)");
}

QString fsPayConfSql(const QString& mid, const QString& hcode) {
    // One row per matching branch setting: five insuname, five insuchk and five ingoname columns.
    return QStringLiteral("select insuname1, insuname2, insuname3, insuname4, insuname5,"
                          " insuchk1, insuchk2, insuchk3, insuchk4, insuchk5,"
                          " ingoname1, ingoname2, ingoname3, ingoname4, ingoname5"
                          " from inpayconf where inmid = ") +
           q(mid) + QStringLiteral(" and inhcode = ") + q(hcode);
}

} // namespace PayRowSql

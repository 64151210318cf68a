/*
 * Serves per-row pivots for a run over pay rows while fetching several at once. The constructor
 * snapshots each row's employee number and trimmed period. pivot first looks among prefetched
 * results. Otherwise it reads the wanted employee together with the following rows of the same
 * period in one batch statement, and keeps the extra results in m_ready until they are asked for.
 * m_cursor marks where the next search starts, so rows are found fastest when asked for in the
 * snapshot's order.
 */
#include "paypivotprefetch.h"

#include "mainlinks.h"
#include "paypivotbatch.h"
#include "session.h"
#include "tableopen.h"

namespace {
QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
} // namespace

TPayPivotPrefetch::TPayPivotPrefetch(const TClientDataSet& rows, TPayCycle cycle, int batch)
    : m_cycle(cycle), m_batch(std::max(batch, 1)) {
    if (!rows.Active()) return;
    const TField& swno = rows.FieldByName(QStringLiteral("inswno"));
    const TField& op1 = rows.FieldByName(QStringLiteral("inpaynalop1"));
    const TField& op2 = rows.FieldByName(QStringLiteral("inpaynalop2"));
    m_order.reserve(size_t(rows.RecordCount()));
    for (int p = 0; p < rows.RecordCount(); ++p)
        m_order.push_back({swno.At(p).AsString(), op1.At(p).AsString().trimmed(), op2.At(p).AsString().trimmed()});
}

TPivotRow TPayPivotPrefetch::pivot(const QString& swno, const QDate& start, const QDate& end) {
    const bool daily = m_cycle == TPayCycle::Daily;
    // A daily period is keyed by its start only. Its end stays empty in the key, and the statement
    // is given start as the end.
    const QString s = ymd(start), e = daily ? QString() : ymd(end);
    const QString wanted = key(swno, s, e);
    if (auto it = m_ready.find(wanted); it != m_ready.end()) {
        // A prefetched row is handed out once and then removed, so asking again for the same key
        // reads it from the server again.
        TPivotRow row = std::move(it.value());
        m_ready.erase(it);
        return row;
    }
    // This row and the next ones of the run with the same period, not yet read.
    size_t at = m_cursor;
    while (at < m_order.size() && m_order[at].swno != swno) ++at;
    QStringList swnos{swno};
    // If the employee is not found from the cursor onward, that employee is read alone and the
    // cursor does not move.
    if (at < m_order.size()) { // a row of the run (else it is read alone)
        for (size_t i = at + 1; i < m_order.size() && swnos.size() < m_batch; ++i) {
            const Row& r = m_order[i];
            // Example: batch 3, and rows A, B, C, D follow each other, with B and D sharing A's
            // period and C not. Asking for A reads A, B and D.
            if (r.op1 == s && (daily || r.op2 == e) && !swnos.contains(r.swno) && !m_ready.contains(key(r.swno, s, e)))
                swnos << r.swno;
        }
        m_cursor = at + 1;
    }

    TMainLinks& links = frmMainLinks();
    const QString sql = fsInoutPivotBatchSql(foCycleVariant(m_cycle), gsMId, gsHcode, swnos, start, daily ? start : end);
    links.Memo1.setText(sql);
    TClientDataSet ds(nullptr, QStringLiteral("cdsIpmIcComCalc"));
    pTableOpenOrRaise(links.sckiTotal, ds, QStringLiteral("dstpOpen3"), sql);
    // Counts only statements actually sent; rows served from m_ready add nothing.
    ++m_statements;
    QHash<QString, TPivotRow> rows = foPivotRowsBySwno(ds, swnos);
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it.key() != swno) m_ready.insert(key(it.key(), s, e), std::move(it.value()));
    return rows.take(swno);
}

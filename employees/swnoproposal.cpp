/*
 * Builds the next monthly employee number. The server date gives yymm, a query fetches the
 * branch's largest number with that prefix, and fsNextSwno adds one to its sequence.
 */
#include "swnoproposal.h"

#include "sqlquote.h"
#include "text.h"

QString fsSwnoYymm(const QString& serverDate) { return serverDate.mid(2, 4); }

QString fsSwnoMaxSql(const QString& mid, const QString& hcode, const QString& yymm) {
    return QStringLiteral("select cast(max(inswno) as varchar(10)) as inswno from inmast where inmid = ") +
           fsSqlQuote(mid) + QStringLiteral(" and inhcode = ") + fsSqlQuote(hcode) +
           QStringLiteral(" and substr(inswno, 1, 4) = ") + fsSqlQuote(yymm);
}

QString fsNextSwno(const QString& yymm, const QString& maxSwno) {
    if (fbEmpty(maxSwno)) return yymm + QStringLiteral("001");
    // A max of the form yymm017 gives 17 here, so the proposal ends in 018. toInt yields 0 on
    // non-digits, which proposes 001.
    const int seq = fsTrim(maxSwno).mid(4, 3).toInt();
    return yymm + fsPadL(QString::number(seq + 1), 3, QStringLiteral("0"));
}

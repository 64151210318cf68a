// The demo's saved pay: the pay runs of the last two months of each cycle, made through the pay
// screens themselves as a manager makes them (receive, expected amounts, the expected amount as
// the pay, insurance and tax, save), so the pay-date lists and the personal inquiry start filled.
#pragma once

#include "paycycle.h"

#include <QDate>
#include <QList>
#include <QStringList>

struct TDemoPayRun {
    TPayCycle cycle;
    QDate payDate;
    QDate from, to; // the work period (daily: one day)
};

// The runs up to `today`: monthly on the 10th for the month before, the last two; weekly every
// Friday of the last eight weeks for Monday to Sunday before it; daily for each of the last ten
// days. Oldest first.
QList<TDemoPayRun> foDemoPayRuns(const QDate& today);

// Makes the runs for the logged-in branch; skips a pay date that already has rows. Returns one
// line per run made ("월급 2026-11-10: 12명"), or the error that stopped it.
QStringList fsMakeDemoPay(const QList<TDemoPayRun>& runs);

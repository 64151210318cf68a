// The work-time pivot query: one row per employee and period holding, for every date and record
// position (the day's latest record first), the in and out time, corrected where corrected.
#pragma once

#include "pivotcolumns.h"

#include <QDate>
#include <QString>

// The outer column lists. Monthly: every date of the period, then null columns for the days of
// the month not in it, so the row always has all 31 days. Weekly: every date of the period.
// Daily: the five positions of the one date.
QString fMonthinoutSql(const QDate& start, const QDate& end);
QString fWeekinoutSql(const QDate& start, const QDate& end);
QString fdayinoutSql();

// The whole statement for one employee: member, branch and employee number, the period
// (daily: start is the work date, end is ignored). Monthly and daily count records with both
// device times; weekly also records with both corrected times.
QString fsInoutPivotSql(TWorkVariant variant, const QString& mid, const QString& hcode,
                        const QString& swno, const QDate& start, const QDate& end);

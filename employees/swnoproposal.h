// "자동생성": the next employee number of the month, YYMM followed by a three-digit sequence.
// The proposal is not reserved; two users adding at once can be given the same number.
#pragma once

#include <QString>

// Characters 3-6 of a server date YYYYMMDD: the two-digit year and the month.
QString fsSwnoYymm(const QString& serverDate);

// The largest number of the branch that starts with yymm, as column inswno (NULL when none).
QString fsSwnoMaxSql(const QString& mid, const QString& hcode, const QString& yymm);

// yymm + "001" when the month has no number yet; else yymm + (characters 5-7 of maxSwno plus
// one, zero-padded to three digits).
QString fsNextSwno(const QString& yymm, const QString& maxSwno);

// The statements the register writes with, built from prepared values (foIcMastPrepared).
// Every value is a quoted literal; numbers are cast in the statement.
#pragma once

#include "icmastvalues.h"

#include <QString>

// Frees a card within the branch: every employee of the branch holding it loses it.
QString fsFreeCardSql(const QString& mid, const QString& hcode, const QString& card);

// One row when an employee of any member, or of another branch or number of the session's own
// member, holds the card. With branchTakeOver the branch's own employees do not count: the user
// has confirmed taking the card over from one of them, and the save frees it within the branch.
// Other members' employees are out of the member's sight: the database answers whether one
// holds it, and nothing more (the member is the session's own).
QString fsCardHolderSql(const QString& hcode, const QString& swno, const QString& card, bool branchTakeOver);

// Existing employee: its inmast row (inidcode cleared when clearIdcode), then its option row,
// inserted when missing and updated.
QString fsUpdateInmastSql(const QString& mid, const QString& hcode, const TIcMastValues& v, bool clearIdcode);
QString fsInsertInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v);
// The same insert doing nothing when the option row exists, so it can share a transaction with
// the update that follows it.
QString fsInsertMissingInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v);
QString fsUpdateInmastworkSql(const QString& mid, const QString& hcode, const TIcMastValues& v, bool clearIdcode);

// New employee: its inmast row with an empty identification code.
QString fsInsertInmastSql(const QString& mid, const QString& hcode, const TIcMastValues& v);

// Deleting: the inmast row, then the option row.
QString fsDeleteInmastSql(const QString& mid, const QString& hcode, const QString& swno);
QString fsDeleteInmastworkSql(const QString& mid, const QString& hcode, const QString& swno);

// A radio group's choice as stored: the index as text, "" when nothing is chosen.
QString fsChoiceText(int index);

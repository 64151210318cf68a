// The save sequence of the register: the card check against other holders, the writes in their
// order, the photo writes with the image database call, and deleting. Widget-free: it works on
// prepared values and the member's connection.
#pragma once

#include "icmastvalues.h"
#include "takentap.h"

#include <QString>
#include <optional>

class TClientDataSet;
class TDSProviderConnection;

struct TIcMastSave {
    QString mid, hcode;
    TIcMastValues values;          // prepared (foIcMastPrepared)
    bool adding = false;           // a new employee
    bool resigningNow = false;     // a resignation date entered for an employee who had none
    std::optional<TTakenTap> tap;  // the tap taken over with "선택" for this employee, if any
    bool photoEmpty = false;       // the photo box is empty
};

class TIcMastWriter {
public:
    // Statements run on `conn` (provider "dstpFind1"); the image database call is opened on
    // `cdstSql`.
    TIcMastWriter(TDSProviderConnection& conn, TClientDataSet& cdstSql);

    // True when someone else holds the card: any employee of another member or branch, and,
    // unless the user confirmed taking it over within the branch, another employee of the branch.
    bool fbCardTakenElsewhere(const QString& hcode, const QString& swno, const QString& card, bool branchTakeOver);

    // The writes, in order: free the card within the branch; for an existing employee update
    // inmast, insert the option row when it is missing and update it, both clearing the
    // identification code on a resignation entered now; for a new one insert inmast and the
    // option row. Then the photo: a taken-over tap's photo is stored with "1"; else an empty
    // photo box stores no photo ("0"). They are sent as one text and commit together: a refused
    // write raises EOrvError and leaves nothing written. Then the image database is told about
    // a taken-over tap; its failure comes back as its text ("" when it went through): the
    // employee is saved.
    QString pWrite(const TIcMastSave& s);

    // The employee's inmast and option rows, together or not at all.
    void pDelete(const QString& mid, const QString& hcode, const QString& swno);

private:
    void exec(const QString& sql);

    TDSProviderConnection& m_conn;
    TClientDataSet& m_sql;
};

// The commands of the pay rows of one pay cycle (inpay): receive the employees, copy a pay date,
// save (pSaveTotal), reset a pay date and delete one employee's row, each with its questions and
// messages. The screen owns the row set and queries it again when a command says so.
//
// Every statement runs on the member's server (sckiTotal); the receive, copy and save statements
// go into the diagnostic memo first. A statement's error is shown with its text and ends the
// command there; a save writes all its rows or none. Receive and copy replace a pay date's rows
// in one transaction, so a failure leaves the rows that were there.
#pragma once

#include "paycycle.h"
#include "payrowsql.h"

#include <QString>

class TClientDataSet;

class TPayRows {
public:
    TPayRows(TClientDataSet& rows, TPayCycle cycle) : m_rows(rows), m_cycle(cycle) {}

    TPayCycle cycle() const { return m_cycle; }
    // Rows are shown: a query has opened the set.
    bool fbQueried() const;

    // Receive ("진행" of the receive panel) into payDate with the work period op1..op2 (daily: the
    // work date op1). Refuses before a query; asks first (caption "직원수신"). True when the
    // rows were received and the screen should query again.
    bool fbReceive(const QString& payDate, const QString& op1, const QString& op2);

    // The first step of "복사": refuses before a query, then finds the latest earlier pay date of
    // the cycle. Empty, after its message, when there is none (or on refusal).
    QString fsCopySource(const QString& payDate);
    // "진행" of the copy panel: sourceDate's rows become payDate's, after a question when payDate
    // already has rows. True when copied (the screen closes the panel and queries again).
    bool fbCopy(const QString& sourceDate, const QString& payDate, const QString& op1, const QString& op2);

    // Writes every shown row back to payDate, one update each in the shown order, all sent as one
    // text: they commit together or not at all. Raises with the server's error.
    void pSaveTotal(const QString& payDate);
    // "저장": refuses before a query, asks, saves and says so. True when saved (query again).
    bool fbSave(const QString& payDate);

    // "초기화": every row of payDate goes, after a question whose default is No. True when reset.
    bool fbReset(const QString& payDate);

    // Ctrl+Delete: the current row goes from the table and from the set, after a question whose
    // default is No. True when deleted.
    bool fbDeleteRow(const QString& payDate);

    // What a save writes for the current row.
    TPayRowValues foRowValues() const;

private:
    bool fbAskReplaceRows(const QString& payDate);

    TClientDataSet& m_rows;
    TPayCycle m_cycle;
};

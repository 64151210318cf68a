// Issuing wage statements: read the saved rows, then show them in the print preview (from where
// they print) or write one PDF file per employee into a folder the user picks. Also the "명세서"
// button's menu of the pay screens and the personal pay inquiry.
#pragma once

#include "payslip.h"

#include <QStringList>

#include <functional>

class QPushButton;
class TDSProviderConnection;
class QWidget;

enum class TPayslipOutput { Preview, PdfFiles };

// Which saved rows: one pay date and cycle (inpaygubn code) of a branch, the employees of
// `swnos` in that order, or every saved row when it is empty.
struct TPayslipRequest {
    QString mid, hcode, payDate, cycleCode;
    QStringList swnos;
};

// The texts the screens say before a query and when a pay date has nothing saved.
extern const QString kPayslipNeedsQuery;
extern const QString kPayslipNoRows;

class TPayslipIssue {
public:
    // The folder chooser; tests answer it without a dialog. An empty answer cancels.
    static std::function<QString(QWidget* parent, const QString& start)> folderHook;

    // Reads the statements through `connection` and issues them. Returns how many were issued
    // (shown or written); failures and an empty pay date are said through the message box.
    static int fnIssue(QWidget* parent, TDSProviderConnection& connection, const TPayslipRequest& request,
                       TPayslipOutput output);

    // One file per statement in folder (created when missing), named by fsPayslipFileName; an
    // existing file is replaced only after the export's question. Returns the files written.
    static int fnSavePdfFiles(const QList<TPayslip>& slips, const QString& folder);
};

// The "명세서" button: its menu offers the preview and the PDF files, of the selected row and,
// with `withAll`, of every saved row of the pay date. The handler gets (all rows, output).
QPushButton* foPayslipButton(QWidget* parent, bool withAll, const std::function<void(bool, TPayslipOutput)>& handler);

/*
 * Loads the saved statements of one request and sends them either to the print preview or to one
 * PDF file per employee, and builds the button menu that starts either path. fnIssue reads with
 * foLoadPayslips first, so a failed query or an empty pay date ends with a message and a count of
 * 0 before any folder is asked for. The PDF path goes through chooseFolder, which answers from
 * folderHook when it is set, and then fnSavePdfFiles. Each menu action hands the handler only its
 * (all, output) pair.
 */
#include "payslipissue.h"

#include "advgridexcelio.h"
#include "controls.h"
#include "folders.h"
#include "msgbox.h"
#include "payerror.h"
#include "payslipdata.h"
#include "payslipprint.h"
#include "reportprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

const QString kPayslipNeedsQuery = QStringLiteral(" 조회 작업 후 명세서를 발행할 수 있습니다.");
const QString kPayslipNoRows = QStringLiteral("해당 지급일자에 저장된 급여 자료가 없습니다.");

// Empty until set, so chooseFolder opens the dialog by default.
std::function<QString(QWidget*, const QString&)> TPayslipIssue::folderHook;

namespace {

const QString kTitle = QStringLiteral("임금명세서");

QString chooseFolder(QWidget* parent) {
    // The hook gets the same start folder the dialog would open at.
    const QString start = fsMYDOCUMENTS() + QStringLiteral("/orvantik/") + kTitle;
    if (TPayslipIssue::folderHook) return TPayslipIssue::folderHook(parent, start);
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("임금명세서를 저장할 폴더"), start);
}

} // namespace

int TPayslipIssue::fnSavePdfFiles(const QList<TPayslip>& slips, const QString& folder) {
    // mkpath also succeeds when the folder already exists; on failure nothing is written and 0
    // comes back.
    if (!QDir().mkpath(folder)) {
        fnMsgBox(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder), QString(), MsgBox::OK);
        return 0;
    }
    int written = 0;
    for (const TPayslip& slip : slips) {
        const QString path = QDir(folder).filePath(fsPayslipFileName(slip));
        // A declined replacement skips only this statement: the loop goes on and the count leaves
        // it out.
        if (!fbMayReplaceFile(QDir::toNativeSeparators(path))) continue;
        // The old file goes first, so that a statement that could not be written is not taken
        // for the one that was there.
        const bool cleared = !QFileInfo::exists(path) || QFile::remove(path);
        if (!cleared || !fbPrintReportToPdf(path, [&slip](QPrinter& printer) { pPrintPayslips(printer, {slip}); })) {
            fnMsgBox(QStringLiteral("임금명세서 파일을 저장할 수 없습니다.\r\r") + QDir::toNativeSeparators(path), kTitle,
                     MsgBox::OK);
            // The first failure stops the rest. With 5 statements and the third failing, the first
            // two stay written and 2 is returned.
            break;
        }
        ++written;
    }
    return written;
}

int TPayslipIssue::fnIssue(QWidget* parent, TDSProviderConnection& connection, const TPayslipRequest& request,
                           TPayslipOutput output) {
    QList<TPayslip> slips;
    try {
        slips = foLoadPayslips(connection, request.mid, request.hcode, request.payDate, request.cycleCode, request.swnos);
    } catch (const std::exception& e) {
        pShowPayError(e);
        return 0;
    }
    if (slips.isEmpty()) {
        fnMsgBox(kPayslipNoRows, QString(), MsgBox::OK);
        return 0;
    }
    if (output == TPayslipOutput::Preview) {
        pPreviewReport(kTitle, [&slips](QPrinter& printer) { pPrintPayslips(printer, slips); },
                       QPageLayout::Portrait);
        // Counts the statements handed to the preview, whether or not the user prints them.
        return int(slips.size());
    }
    const QString folder = chooseFolder(parent);
    // An empty answer from the dialog or the hook cancels silently with 0.
    if (folder.isEmpty()) return 0;
    const int written = fnSavePdfFiles(slips, folder);
    // No summary when nothing was written: a failure already said so in fnSavePdfFiles, and
    // declined replacements say nothing.
    if (written > 0)
        fnMsgBox(QStringLiteral("임금명세서 %1건을 저장하였습니다.\r\r").arg(written) + QDir::toNativeSeparators(folder),
                 kTitle, MsgBox::OK);
    return written;
}

QPushButton* foPayslipButton(QWidget* parent, bool withAll, const std::function<void(bool, TPayslipOutput)>& handler) {
    QPushButton* button = foButton(QStringLiteral("명세서"), QStringLiteral("btnPayslip"), parent);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("mnuPayslip"));
    // Each connection copies handler, all and output by value, so the actions keep working after
    // this call returns; the menu is parented to the button and goes with it.
    auto add = [&](const QString& text, const char* name, bool all, TPayslipOutput output) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, button, [handler, all, output] { handler(all, output); });
    };
    // The prefix appears only with withAll, to tell the selected-employee pair from the
    // all-employee pair below.
    const QString one = withAll ? QStringLiteral("선택 직원 ") : QString();
    add(one + QStringLiteral("명세서 미리보기/인쇄"), "actPayslipPreview", false, TPayslipOutput::Preview);
    add(one + QStringLiteral("명세서 PDF 저장"), "actPayslipPdf", false, TPayslipOutput::PdfFiles);
    if (withAll) {
        menu->addSeparator();
        add(QStringLiteral("전체 직원 명세서 미리보기/인쇄"), "actPayslipPreviewAll", true, TPayslipOutput::Preview);
        add(QStringLiteral("전체 직원 명세서 PDF 저장"), "actPayslipPdfAll", true, TPayslipOutput::PdfFiles);
    }
    button->setMenu(menu);
    return button;
}

/*
 * Keeps the receivers of one postal address search in process-wide globals and the installed
 * starter in a function-local static. fbStart fills the receivers and hands the start page to the
 * starter. pWriteBack later fills the line edits and clears the receivers.
 */
#include "zipreceivers.h"

#include "installsettings.h"
#include "text.h"

#include <QLineEdit>

TClientDataSet* gcpCDataSet = nullptr;
// QPointer turns null when its line edit is deleted, so a screen closed mid-search makes the
// write-back skip that field.
QPointer<QLineEdit> gcpZipCode;
QPointer<QLineEdit> gcpAddr1;
QPointer<QLineEdit> gcpAddr2;

namespace ZipSearch {

namespace {

Starter& starter() {
    static Starter s;
    return s;
}

} // namespace

void pSetStarter(Starter s) { starter() = std::move(s); }

bool fbStart(TClientDataSet* dataset, QLineEdit* zipCode, QLineEdit* addr1, QLineEdit* addr2) {
    // Cleared first, so a refused start leaves no receivers from an earlier search behind.
    pClearReceivers();
    const QString page = fsTrim(InstallSettings::value(QStringLiteral("ZipSearchPage")));
    if (!starter() || page.isEmpty()) return false;
    gcpCDataSet = dataset;
    gcpZipCode = zipCode;
    gcpAddr1 = addr1;
    gcpAddr2 = addr2;
    starter()(page);
    return true;
}

void pWriteBack(const TZipResult& result) {
    if (!result.zipNo.isEmpty()) {
        if (gcpZipCode) gcpZipCode->setText(result.zipNo);
        if (gcpAddr1) gcpAddr1->setText(result.roadAddrPart1 + QLatin1Char(' ') + result.roadAddrPart2);
        if (gcpAddr2) gcpAddr2->setText(result.addrDetail);
    }
    if (gcpCDataSet && gcpAddr2) gcpAddr2->setFocus();
    pClearReceivers();
}

void pClearReceivers() {
    gcpCDataSet = nullptr;
    gcpZipCode = nullptr;
    gcpAddr1 = nullptr;
    gcpAddr2 = nullptr;
}

} // namespace ZipSearch

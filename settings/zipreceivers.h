// The postal address search as the calling screens see it: the receivers they set before a
// search (process-wide, one search at a time), the start of a search, and the write-back of the
// chosen address. The browser side (the hidden start page and the search window) belongs to the
// program's main window, which installs the starter; the screens never reach it directly.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class TClientDataSet;

extern TClientDataSet* gcpCDataSet;     // the calling screen's dataset, or none
extern QPointer<QLineEdit> gcpZipCode;  // gets the postal code
extern QPointer<QLineEdit> gcpAddr1;    // gets the road-name address with its supplement
extern QPointer<QLineEdit> gcpAddr2;    // gets the detail address

// The five values the service writes into the start page's input elements.
struct TZipResult {
    QString zipNo;
    QString roadAddrPart1;
    QString roadAddrPart2;
    QString addrDetail;
    QString jibunAddr;
};

namespace ZipSearch {

// Loads the start page into the program's hidden browser.
using Starter = std::function<void(const QString& startPage)>;
void pSetStarter(Starter starter);

// Sets the receivers and loads the start page (installation setting ZipSearchPage). False, with
// the receivers left clear, when there is no browser or no start page to load.
bool fbStart(TClientDataSet* dataset, QLineEdit* zipCode, QLineEdit* addr1, QLineEdit* addr2);

// The end of a search for the screens with receivers: with a postal code, the code, the
// road-name address + " " + its supplement and the detail address go to the receivers, and
// when a dataset was set the detail field gets the focus. The receivers are cleared either way.
void pWriteBack(const TZipResult& result);

void pClearReceivers();

} // namespace ZipSearch

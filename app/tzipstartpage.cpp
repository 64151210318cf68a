/*
 * Drives the hidden start page of the address search. Each successful load clicks the page's "btn"
 * input. The window the page then requests becomes a TfrmZipHelp, and that window's page is handed
 * back to the engine. Later, pFinishSearch reads the five result inputs from this page, clears
 * them and passes them to onResult. By default results go to ZipSearch::pWriteBack and are read
 * only while gcpCDataSet is set; owners may replace both.
 */
#include "tzipstartpage.h"

#include "tfrmziphelp.h"

#include <QPointer>
#include <QVariantMap>
#include <QWebEngineSettings>

namespace {

// The first input element named "btn" opens the service's window.
const QString kClickButton = QStringLiteral(
    "(function(){var e=document.querySelector('input[name=\"btn\"]');if(e)e.click();})()");

// Returns an object holding the five input values, with empty text for any input that is missing;
// runJavaScript delivers it as a QVariantMap.
const QString kReadResult = QStringLiteral(
    "(function(){var o={};['zipNo','roadAddrPart1','roadAddrPart2','addrDetail','jibunAddr'].forEach("
    "function(k){var e=document.getElementsByName(k)[0];o[k]=e?String(e.value):'';});return o;})()");

const QString kClearResult = QStringLiteral(
    "['zipNo','roadAddrPart1','roadAddrPart2','addrDetail','jibunAddr'].forEach("
    "function(k){var e=document.getElementsByName(k)[0];if(e)e.value='';});");

} // namespace

TZipStartPage::TZipStartPage(QObject* parent) : QWebEnginePage(parent) {
    // The button is clicked by the program, not by a user's gesture.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    onResult = [](const TZipResult& r) { ZipSearch::pWriteBack(r); };
    readsResult = [] { return gcpCDataSet != nullptr; };
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // A page that did not load shows nothing and opens nothing.
        if (ok) runJavaScript(kClickButton);
    });
}

QWebEnginePage* TZipStartPage::createWindow(WebWindowType) {
    // The new window gets this page as its opener and is shown before the engine starts loading
    // into the page returned here.
    auto* window = new TfrmZipHelp(this);
    window->show();
    emit searchWindowOpened(window);
    return window->page();
}

void TZipStartPage::pFinishSearch(const std::function<void()>& done) {
    // When reading is off, onResult still receives an empty result and done runs at once, so the
    // search end is always reported.
    if (!readsResult || !readsResult()) {
        if (onResult) onResult({});
        done();
        return;
    }
    // The read is asynchronous. The guarded pointer keeps the callback from touching a page
    // deleted in the meantime, and done still runs in that case.
    QPointer<TZipStartPage> self(this);
    runJavaScript(kReadResult, [self, done](const QVariant& value) {
        const QVariantMap m = value.toMap();
        const TZipResult r{m.value(QStringLiteral("zipNo")).toString(), m.value(QStringLiteral("roadAddrPart1")).toString(),
                           m.value(QStringLiteral("roadAddrPart2")).toString(),
                           m.value(QStringLiteral("addrDetail")).toString(), m.value(QStringLiteral("jibunAddr")).toString()};
        if (self) {
            self->runJavaScript(kClearResult);
            if (self->onResult) self->onResult(r);
        }
        done();
    });
}

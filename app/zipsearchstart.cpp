/*
 * Creates the single hidden start page and installs it as the starter that the address screens
 * call.
 */
#include "zipsearchstart.h"

#include "tzipstartpage.h"
#include "zipreceivers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

TZipStartPage* fpZipStartPage() {
    // A guarded pointer, so once the page has been deleted at quit, a later call creates a fresh
    // one.
    static QPointer<TZipStartPage> page;
    if (!page) {
        page = new TZipStartPage(QCoreApplication::instance());
        // Gone before the application object, while the browser engine still runs.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, page.data(),
                         &QObject::deleteLater);
    }
    return page;
}

void pInstallZipSearch() {
    ZipSearch::pSetStarter([](const QString& startPage) { fpZipStartPage()->load(QUrl(startPage)); });
}

#include "tfrmziphelp.h"

#include "tzipstartpage.h"

#include <QCloseEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Some service pages hide the body's scroll bar; the window is small, so turn it back on once
// the document is complete.
const QString kScrollBar = QStringLiteral(
    "(function(){function on(){if(document.body)document.body.style.overflowY='scroll';}"
    "if(document.readyState==='complete')on();else window.addEventListener('load',on);})()");

} // namespace

TfrmZipHelp::TfrmZipHelp(TZipStartPage* opener, QWidget* parent) : QWidget(parent, Qt::Window), m_opener(opener) {
    setObjectName(QStringLiteral("frmZipHelp"));
    setWindowTitle(QStringLiteral("우편번호 검색"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    // The service's window keeps the start page's profile, so it can write into the start page.
    auto* page = new QWebEnginePage(opener->profile(), WebBrowser1);
    WebBrowser1->setPage(page);
    connect(page, &QWebEnginePage::loadFinished, this, [page](bool ok) {
        if (ok) page->runJavaScript(kScrollBar);
    });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { close(); });
}

QWebEnginePage* TfrmZipHelp::page() const { return WebBrowser1->page(); }

void TfrmZipHelp::closeEvent(QCloseEvent* event) {
    if (m_done || !m_opener) {
        event->accept();
        return;
    }
    // The result is read asynchronously; the window stays until it has been handed on.
    event->ignore();
    if (m_finishing) return;
    m_finishing = true;
    QPointer<TfrmZipHelp> self(this);
    // Closed from the event loop: the result may come back while this close is still running.
    m_opener->pFinishSearch([self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_done = true;
                self->close();
            },
            Qt::QueuedConnection);
    });
}

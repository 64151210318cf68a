// The controls of "우편번호 검색": the service's page filling the window.
#include "tfrmziphelp.h"

#include <QVBoxLayout>
#include <QWebEngineView>

void TfrmZipHelp::buildUi() {
    resize(520, 560);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);
}

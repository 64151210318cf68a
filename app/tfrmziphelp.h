// "우편번호 검색": the window the address service's page opens in. When that page closes
// itself (an address was chosen) or the user closes the window, the result is read back from
// the start page before the window goes; it frees itself.
#pragma once

#include <QPointer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineView;
class TZipStartPage;

class TfrmZipHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZipHelp(TZipStartPage* opener, QWidget* parent = nullptr);

    QWebEngineView* WebBrowser1 = nullptr;
    QWebEnginePage* page() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();

    QPointer<TZipStartPage> m_opener;
    bool m_finishing = false;
    bool m_done = false;
};

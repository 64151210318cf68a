// The hidden browser of the postal address search: it loads the operator's start page, clicks
// its "btn" input, catches the service window the page asks for in a search window of our own,
// and at the end reads the five result inputs back and hands them on.
#pragma once

#include "zipreceivers.h"

#include <QWebEnginePage>

#include <functional>

class TfrmZipHelp;

class TZipStartPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit TZipStartPage(QObject* parent = nullptr);

    // Where a finished search goes. The main window's page hands it to the screens'
    // receivers; the sign-up dialog's page puts it into its own fields.
    std::function<void(const TZipResult&)> onResult;
    // Whether a finished search reads the start page at all. The main window's page reads
    // only for a screen that set a receiving dataset.
    std::function<bool()> readsResult;

    // Step after the search window closed: reads the five inputs (when readsResult says so),
    // hands them to onResult, clears them and then calls `done`.
    void pFinishSearch(const std::function<void()>& done);

signals:
    void searchWindowOpened(TfrmZipHelp* window);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
};

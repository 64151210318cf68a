// Enter moves the focus to the next control in every window of the program; in a grid it acts
// as Tab (the next cell). Installed once on the application.
#pragma once

#include <QObject>

class TEnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit TEnterAsTab(QObject* parent = nullptr);
    // Installs one filter on the running application (again: nothing).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

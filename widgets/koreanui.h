// The program speaks Korean: the default locale (calendars, date editors, numbers) and Qt's own
// texts (standard buttons, dialogs, context menus) from Qt's Korean translations; and numeric
// fields take a mouse click the way they take Tab: their whole text selected, so typing replaces it.
#pragma once

#include <QObject>

class QWidget;

// Sets the Korean locale and installs Qt's Korean translations on the running application
// (again: nothing). False when the translations were not found (the texts stay English).
bool fbInstallKoreanUi();

// A field that holds a number: a line edit whose validator takes digits and refuses letters,
// or the edit of a number spin box.
bool fbNumericField(const QWidget* w);

class TSelectOnMouseFocus : public QObject {
    Q_OBJECT
public:
    explicit TSelectOnMouseFocus(QObject* parent = nullptr);
    // One filter on the running application (again: nothing).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

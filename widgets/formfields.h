// The fields of the screens' forms, made one way: how an edit, a password edit and a "..."
// chooser button are named, limited and sized lives here, not in each screen's own copy.
#pragma once

#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;

// An edit with its component name, at most `maxLength` characters (no limit when 0) and at least
// `minWidth` pixels wide (no minimum when 0).
QLineEdit* foEdit(QWidget* parent, const QString& name, int maxLength, int minWidth = 0);
// The same edit showing '*' for each typed character, kept out of input-method prediction.
QLineEdit* foPasswordEdit(QWidget* parent, const QString& name, int maxLength, int minWidth = 0);
// Widens `edit` (its minimum width) so that `sample`, the longest text it is meant to hold in its
// own font (a resident number, a date), shows whole.
void pFitEditTo(QLineEdit* edit, const QString& sample);
// The small "..." button beside a field that opens a chooser (a calendar, the address search).
QToolButton* foDots(QWidget* parent, const QString& name);

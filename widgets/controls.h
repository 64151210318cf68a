// Small factories for controls that many screens build the same way.
#pragma once

#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

// A push button with its component name; it does not take Enter as the dialog's default.
QPushButton* foButton(const QString& caption, const QString& name, QWidget* parent);
// The day chooser of the list screens: today, a calendar pop-up, the Korean long date format.
QDateEdit* foDayPicker(const QString& name, QWidget* parent);

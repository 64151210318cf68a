// Small factories for controls that many screens build the same way.
#pragma once

#include <QString>

#include <initializer_list>

class QDateEdit;
class QPushButton;
class QWidget;

// A push button with its component name; it does not take Enter as the dialog's default.
QPushButton* foButton(const QString& caption, const QString& name, QWidget* parent);
// The widgets side by side in one line of a form, the rest of the line left empty (before them
// with stretchFirst: a right-aligned button row).
QWidget* foRow(QWidget* parent, std::initializer_list<QWidget*> items, bool stretchFirst = false);
// The day chooser of the list screens: today, a calendar pop-up, the Korean long date format.
QDateEdit* foDayPicker(const QString& name, QWidget* parent);

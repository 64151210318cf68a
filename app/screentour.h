// The screen tour: the login and sign-up dialogs, then every screen of the main window's menu
// opened in turn (a settings screen also after its administrator password), its main query
// pressed, one picture taken, and its layout checked; after the monthly pay screen, the print
// preview of a wage statement of its first saved pay date ("payslip"). The tour program and the
// layout test walk the same way.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class TfrmMain;
class QWidget;

struct TTourShot {
    QString name;          // file name without extension: "03-frmIpmIcCmt"
    QString caption;       // what the menu calls it
    QImage picture;
    QStringList faults;    // layout faults (see fsLayoutFaults)
    QStringList messages;  // message boxes the screen showed on the way
};

// What is wrong with the layout of `form`: its child window outside the free area of the
// screens' area, or one of its controls (buttons, fields, lists, grids) not wholly inside the
// visible part of its window. Empty when the screen shows whole.
QStringList fsLayoutFaults(QWidget* form);

// Walks the tour over `main` (logged in and shown); `adminPassword` opens the settings screens.
// Each picture reaches `taken` as soon as it is taken.
void pScreenTour(TfrmMain& main, const QString& adminPassword, const std::function<void(const TTourShot&)>& taken);

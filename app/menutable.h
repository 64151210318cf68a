// The main window's menu: five sections, each sub-item naming the screen it opens.
#pragma once

#include <QList>
#include <QString>

struct TMenuItem {
    int section = 0;
    int item = 0;
    QString caption;     // as the menu shows it
    QString formClass;   // the screen's class
    QString formName;    // its object name; compared without regard to case
    QString loadingText; // shown in the loading box while the screen is created
};

struct TMenuSection {
    QString caption;
    QList<TMenuItem> items;
};

namespace MenuTable {

constexpr int kExitSection = 4;

const QList<TMenuSection>& sections();
// The sub-item, or nullptr when there is none at that place.
const TMenuItem* item(int section, int item);
// The sub-item that opens the screen named `formName` (any case), or nullptr.
const TMenuItem* itemByForm(const QString& formName);
// Employee, attendance and pay screens need the branch's working-time and pay settings first.
bool needsBranchSettings(int section);

} // namespace MenuTable

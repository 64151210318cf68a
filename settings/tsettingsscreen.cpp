/*
 * Base class of the settings screens: names and captions the window, deletes it on close, places
 * the password bar and lends its controls to the subclass, and turns an exception from an action
 * into a message box.
 */
#include "tsettingsscreen.h"

#include "msgbox.h"
#include "tadminbar.h"
#include "tableopen.h"
#include "screenframe.h"

#include <QGuiApplication>
#include <QVBoxLayout>

TSettingsScreen::TSettingsScreen(const QString& formName, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(formName);
    setWindowTitle(caption);
    // Closing the screen deletes the object, so no pointer to it may be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton* TSettingsScreen::pBuildAdminBar(const QString& command, const QString& commandName, QVBoxLayout*& body) {
    body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    pnlTop = new TAdminBar(command, commandName, this);
    // The copies let subclasses connect the bar's controls directly, as the working-time screen
    // does with btnLogin and btnClose.
    edtSPW = pnlTop->edtSPW;
    btnLogin = pnlTop->btnLogin;
    btnClose = pnlTop->btnClose;
    body->addWidget(pnlTop);
    return pnlTop->btnSave;
}

void TSettingsScreen::pWideEnoughFor(QWidget* panel) { setMinimumWidth(panel->sizeHint().width()); }

// The global qualifier reaches the free function of the same name, which this member would
// otherwise hide.
void TSettingsScreen::pCloseScreen() { ::pCloseScreen(this); }

bool TSettingsScreen::fbShowErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
        return false;
    }
}


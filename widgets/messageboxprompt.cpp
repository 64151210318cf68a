/*
 * Answers the program's prompts with a modal QMessageBox. MsgBox's helpers split the flag into a
 * button set, an icon and a default-button number, and each is mapped to its QMessageBox
 * counterpart. The clicked button is mapped back to a MsgBox answer. installMessageBoxPrompt
 * registers one static instance with setPromptService.
 */
#include "messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::StandardButtons buttonsOf(int flag) {
    switch (MsgBox::buttons(flag)) {
    case MsgBox::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBox::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgBox::YesNo: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int flag) {
    switch (MsgBox::icon(flag)) {
    case MsgBox::IconStop: return QMessageBox::Critical;
    case MsgBox::IconQuestion: return QMessageBox::Question;
    case MsgBox::IconWarning: return QMessageBox::Warning;
    case MsgBox::IconInformation: return QMessageBox::Information;
    default:
        // Plain messages read as information, questions as questions.
        return MsgBox::buttons(flag) == MsgBox::OK ? QMessageBox::Information : QMessageBox::Question;
    }
}

// The buttons in the order the flag numbers them (the first is the default unless the flag
// names another).
QList<QMessageBox::StandardButton> orderOf(int flag) {
    switch (MsgBox::buttons(flag)) {
    case MsgBox::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgBox::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgBox::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    default: return {QMessageBox::Ok};
    }
}

int answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok: return MsgBox::IdOK;
    case QMessageBox::Yes: return MsgBox::IdYes;
    case QMessageBox::No: return MsgBox::IdNo;
    // Cancel and any other returned value answer IdCancel.
    default: return MsgBox::IdCancel;
    }
}

} // namespace

int TMessageBoxPrompt::ask(const QString& text, const QString& caption, int flag) {
    QMessageBox box(iconOf(flag), caption, fsMsgBoxText(text), buttonsOf(flag), QApplication::activeWindow());
    const QList<QMessageBox::StandardButton> order = orderOf(flag);
    // The flag's default-button number is clamped into the list. With Yes and No, a number of 5
    // picks index 1 (No), and a negative one picks Yes.
    const int defaultIndex = qBound(0, MsgBox::defaultButton(flag), int(order.size()) - 1);
    box.setDefaultButton(order[defaultIndex]);
    // With No but no Cancel, Escape answers No; otherwise QMessageBox's own escape choice stands.
    if (order.contains(QMessageBox::No) && !order.contains(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::No);
    return answerOf(box.exec());
}

void installMessageBoxPrompt() {
    static TMessageBoxPrompt service;
    setPromptService(&service);
}

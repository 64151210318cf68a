// Message boxes. Every question and message of the program goes through fnMsgBox, which hands
// it to the installed prompt service: the program installs one that shows a QMessageBox
// (installMessageBoxPrompt in widgets), tests install a scripted one that records and answers.
#pragma once

#include <QString>

// Button and icon flags, and answers, with the values the screens were written with.
namespace MsgBox {
inline constexpr int OK = 0;            // information box with an OK button
inline constexpr int OKCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int IconStop = 0x10;
inline constexpr int IconQuestion = 0x20;
inline constexpr int IconWarning = 0x30;
inline constexpr int IconInformation = 0x40;
inline constexpr int DefButton2 = 0x100; // the second button (No) is the default
inline constexpr int YesNoDefaultNo = YesNo | DefButton2; // 260

inline constexpr int IdOK = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

// The button part, icon part and default-button part of a flag.
inline constexpr int buttons(int flag) { return flag & 0x0F; }
inline constexpr int icon(int flag) { return flag & 0xF0; }
inline constexpr int defaultButton(int flag) { return (flag & 0xF00) >> 8; } // 0 = first
} // namespace MsgBox

// Shows a message and returns the answer (MsgBox::IdOK, IdYes, IdNo ...).
class TPromptService {
public:
    virtual ~TPromptService() = default;
    // text and caption as the screen wrote them ("\r" still in the text).
    virtual int ask(const QString& text, const QString& caption, int flag) = 0;
};

// The service fnMsgBox uses; not owned. nullptr removes it.
void setPromptService(TPromptService* service);
TPromptService* promptService();

// Asks the installed service. Without one the message is logged and the safe answer returned:
// OK for a box with only an OK button, otherwise No (or Cancel where there is no No).
int fnMsgBox(const QString& cMessage, const QString& cCaption, int Flag);

// The text as a message box shows it: every "\r\n" or "\r" becomes a line break.
QString fsMsgBoxText(const QString& cMessage);

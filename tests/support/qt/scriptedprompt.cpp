/*
 * Replaces the program's prompt service with a test-controlled one while a ScriptedPrompt lives.
 * Each ask is answered from a first-in, first-out queue of scripted answers and recorded together
 * with the answer given. Unscripted prompts, texts lacking the expected part and answers that are
 * not buttons of the box are reported with ADD_FAILURE, so the test keeps running and the program
 * gets a harmless answer. The destructor puts the previous service back and then reports answers
 * that were never taken.
 */
#include "scriptedprompt.h"

#include <gtest/gtest.h>

namespace orvtest {

namespace {

// Maps a flag's button set to the ids the box can return. An unknown set offers only Cancel.
QList<int> buttonsOf(int flag) {
    switch (MsgBox::buttons(flag)) {
    case MsgBox::OK: return {MsgBox::IdOK};
    case MsgBox::OKCancel: return {MsgBox::IdOK, MsgBox::IdCancel};
    case MsgBox::YesNoCancel: return {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel};
    case MsgBox::YesNo: return {MsgBox::IdYes, MsgBox::IdNo};
    default: return {MsgBox::IdCancel};
    }
}

// Prefers No, then Cancel, so an unexpected question is never confirmed. An OK-only box gets OK.
int harmlessAnswer(int flag) {
    const QList<int> buttons = buttonsOf(flag);
    if (buttons.contains(MsgBox::IdNo)) return MsgBox::IdNo;
    if (buttons.contains(MsgBox::IdCancel)) return MsgBox::IdCancel;
    return buttons.first();
}

std::string describe(const QString& text, const QString& caption, int flag) {
    return QStringLiteral("[%1] \"%2\" (flag %3)").arg(caption, text).arg(flag).toStdString();
}

} // namespace

// Remembers the installed service before replacing it, so the destructor can hand it back.
ScriptedPrompt::ScriptedPrompt() : m_previous(promptService()) { setPromptService(this); }

ScriptedPrompt::~ScriptedPrompt() {
    setPromptService(m_previous);
    for (const Scripted& s : m_queue)
        ADD_FAILURE() << "scripted answer " << s.answer << " was never asked for"
                      << (s.expectedText.isEmpty() ? std::string()
                                                   : " (expected a prompt with \"" + s.expectedText.toStdString() + "\")");
}

ScriptedPrompt& ScriptedPrompt::answer(int id, const QString& expectedText) {
    m_queue.append({id, expectedText});
    return *this;
}

int ScriptedPrompt::ask(const QString& text, const QString& caption, int flag) {
    Prompt prompt{text, caption, flag, 0};
    if (m_queue.isEmpty()) {
        // With autoOk on, only an OK-only box skips the queue; any other unscripted box still
        // fails the test.
        if (m_autoOk && MsgBox::buttons(flag) == MsgBox::OK) {
            prompt.answer = MsgBox::IdOK;
        } else {
            ADD_FAILURE() << "unexpected prompt " << describe(text, caption, flag);
            prompt.answer = harmlessAnswer(flag);
        }
    } else {
        // The answer is taken even when the text does not match, so one mismatch cannot shift
        // later answers onto the wrong prompts.
        const Scripted next = m_queue.takeFirst();
        if (!next.expectedText.isEmpty() && !text.contains(next.expectedText))
            ADD_FAILURE() << "prompt " << describe(text, caption, flag) << " does not contain \""
                          << next.expectedText.toStdString() << "\"";
        if (!buttonsOf(flag).contains(next.answer)) {
            ADD_FAILURE() << "scripted answer " << next.answer << " is not a button of prompt "
                          << describe(text, caption, flag);
            // An answer the box cannot return is replaced, so the code under test only ever sees
            // one of its own buttons.
            prompt.answer = harmlessAnswer(flag);
        } else {
            prompt.answer = next.answer;
        }
    }
    // Unexpected prompts are recorded too, so texts() lists every box the program raised.
    m_prompts.append(prompt);
    return prompt.answer;
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const Prompt& p : m_prompts) out << p.text;
    return out;
}

} // namespace orvtest

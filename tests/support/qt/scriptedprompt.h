// The prompt service of tests: every fnMsgBox lands here, is recorded, and is answered from a
// queue the test filled beforehand. A prompt the test did not script fails the running test
// with its text (and gets the harmless answer: No, or OK for an OK-only box).
//
//   orvtest::ScriptedPrompt prompts;          // installed until it goes out of scope
//   prompts.yes(" 저장하시겠습니까?");          // next prompt must contain this text; answer Yes
//   screen.btnSaveClick();
//   EXPECT_EQ(prompts.texts().last(), "저장되었습니다.");
#pragma once

#include "msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvtest {

struct Prompt {
    QString text;    // as the program wrote it, "\r" included
    QString caption;
    int flag = 0;
    int answer = 0;
};

class ScriptedPrompt : public TPromptService {
public:
    // Installs itself; the service installed before comes back on destruction.
    ScriptedPrompt();
    // Scripted answers that no prompt took fail the test.
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Queues the answer to the next prompt. With expectedText, that prompt's text must contain it.
    ScriptedPrompt& answer(int id, const QString& expectedText = QString());
    ScriptedPrompt& yes(const QString& expectedText = QString()) { return answer(MsgBox::IdYes, expectedText); }
    ScriptedPrompt& no(const QString& expectedText = QString()) { return answer(MsgBox::IdNo, expectedText); }
    ScriptedPrompt& ok(const QString& expectedText = QString()) { return answer(MsgBox::IdOK, expectedText); }

    // When on, boxes with only an OK button are answered OK without a queued answer (still
    // recorded). Off by default.
    void setAutoOk(bool on) { m_autoOk = on; }

    int ask(const QString& text, const QString& caption, int flag) override;

    const QList<Prompt>& prompts() const { return m_prompts; }
    QStringList texts() const;
    // Queued answers not yet taken.
    int pending() const { return int(m_queue.size()); }
    // Forgets the record (not the queue).
    void clearRecord() { m_prompts.clear(); }

private:
    struct Scripted {
        int answer;
        QString expectedText;
    };
    TPromptService* m_previous;
    QList<Scripted> m_queue;
    QList<Prompt> m_prompts;
    bool m_autoOk = false;
};

} // namespace orvtest

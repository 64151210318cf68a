/*
 * fnMsgBox is exercised through ScriptedPrompt, which installs itself as the prompt service for
 * its scope and answers prompts in scripted order. It records each prompt's caption, flag and
 * text. It raises a non-fatal gtest failure for an unscripted prompt, an answer the box has no
 * button for, or an answer left unused. With no service at all, fnMsgBox returns the cautious
 * answer.
 */
#include "msgbox.h"
#include "qtprint.h"
#include "scriptedprompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A scripted text is matched by containment, so the leading space and the question mark still
// match. no() with no text matches the next prompt. The raw flag 260 is recorded as
// YesNoDefaultNo, and pending() being 0 shows every answer was used.
TEST(MsgBox, ScriptedYesNoIsAnsweredAndRecorded) {
    orvtest::ScriptedPrompt prompts;
    prompts.yes("저장하시겠습니까").no();
    EXPECT_EQ(fnMsgBox(" 저장하시겠습니까?", "저장", 4), MsgBox::IdYes);
    EXPECT_EQ(fnMsgBox("해당 직원을\r삭제하시겠습니까?", "삭제", 260), MsgBox::IdNo);
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].caption, "저장");
    EXPECT_EQ(prompts.prompts()[1].flag, MsgBox::YesNoDefaultNo);
    EXPECT_EQ(prompts.prompts()[1].text, "해당 직원을\r삭제하시겠습니까?");
    EXPECT_EQ(prompts.pending(), 0);
}

// The failure is non-fatal and its message carries the prompt text. The box still answers IdNo.
TEST(MsgBox, UnexpectedPromptFailsWithItsText) {
    EXPECT_NONFATAL_FAILURE(
        {
            orvtest::ScriptedPrompt prompts;
            EXPECT_EQ(fnMsgBox("지우시겠습니까?", "삭제", MsgBox::YesNo), MsgBox::IdNo);
        },
        "지우시겠습니까?");
}

TEST(MsgBox, ScriptMismatchesFail) {
    // The next prompt is not the one the test expected.
    EXPECT_NONFATAL_FAILURE(
        {
            orvtest::ScriptedPrompt prompts;
            prompts.yes("저장");
            fnMsgBox("삭제하시겠습니까?", "삭제", MsgBox::YesNo);
        },
        "does not contain");
    // Yes is no answer to an OK-only box.
    EXPECT_NONFATAL_FAILURE(
        {
            orvtest::ScriptedPrompt prompts;
            prompts.yes();
            EXPECT_EQ(fnMsgBox("저장되었습니다.", "", MsgBox::OK), MsgBox::IdOK);
        },
        "not a button");
    // An answer the program never asked for.
    EXPECT_NONFATAL_FAILURE(
        {
            orvtest::ScriptedPrompt prompts;
            prompts.yes("종료");
        },
        "never asked");
}

// Automatic OK answers only boxes that have just an OK button. A yes/no question still fails.
TEST(MsgBox, AutoOkAnswersInformationOnly) {
    orvtest::ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    EXPECT_EQ(fnMsgBox("저장되었습니다.", "", MsgBox::OK), MsgBox::IdOK);
    EXPECT_EQ(prompts.texts(), QStringList{"저장되었습니다."});
    EXPECT_NONFATAL_FAILURE(fnMsgBox("삭제?", "삭제", MsgBox::YesNo), "삭제?");
}

// Services nest like a stack: destroying the inner one reinstates the outer.
TEST(MsgBox, PreviousServiceComesBack) {
    orvtest::ScriptedPrompt outer;
    {
        orvtest::ScriptedPrompt inner;
        EXPECT_EQ(promptService(), &inner);
    }
    EXPECT_EQ(promptService(), &outer);
}

// With no service, OK boxes return IdOK, yes/no boxes return IdNo, and OK/Cancel returns IdCancel.
// The saved service is restored at the end.
TEST(MsgBox, WithoutServiceTheSafeAnswerComes) {
    TPromptService* saved = promptService();
    setPromptService(nullptr);
    EXPECT_EQ(fnMsgBox("정보", "", MsgBox::OK), MsgBox::IdOK);
    EXPECT_EQ(fnMsgBox("삭제?", "삭제", MsgBox::YesNo), MsgBox::IdNo);
    EXPECT_EQ(fnMsgBox("삭제?", "삭제", MsgBox::YesNoDefaultNo), MsgBox::IdNo);
    EXPECT_EQ(fnMsgBox("계속?", "", MsgBox::OKCancel), MsgBox::IdCancel);
    setPromptService(saved);
}

// Each \r becomes \n, and a \r\n pair collapses to a single \n.
TEST(MsgBox, CarriageReturnsBecomeLineBreaks) {
    EXPECT_EQ(fsMsgBoxText("사용을 중지하시겠습니까? \r\r사용중지 작업후"), "사용을 중지하시겠습니까? \n\n사용중지 작업후");
    EXPECT_EQ(fsMsgBoxText("a\r\nb"), "a\nb");
}

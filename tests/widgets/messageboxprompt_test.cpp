/*
 * Tests that once the message-box prompt is installed, fnMsgBox shows a real modal QMessageBox and
 * returns the button that was pressed. pressWhenShown starts a polling timer before fnMsgBox is
 * called. The timer fires inside the box's modal event loop, records what the box shows into a
 * Seen, and clicks the requested button. The fixture saves the current prompt service before
 * installing the message-box one and puts the saved one back after each test, so other tests keep
 * their own prompt. The flag numbers passed to fnMsgBox are checked only through what the box
 * shows.
 */
#include "messageboxprompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString text, title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Waits for the modal box, notes what it shows and presses the given button.
void pressWhenShown(QMessageBox::StandardButton press, Seen* seen) {
    // Heap-allocated so it outlives this function. fnMsgBox blocks in the box's modal loop, which
    // keeps delivering timer events, so the lambda runs while the box is open.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, press, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is up there is no modal widget, or it is not a message box, so the timer
        // keeps polling every 10 ms.
        if (!box) return;
        // Stopped and deleted from inside its own slot, so the box is read and answered only once.
        timer->stop();
        timer->deleteLater();
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->buttons = box->standardButtons();
        // A box may have no default button, and standardButton needs a real button, so that case
        // maps to NoButton.
        seen->defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        seen->icon = box->icon();
        box->button(press)->click();
    });
    timer->start();
}

class MessageBoxPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before installing, otherwise TearDown would restore the message-box prompt itself.
        saved = promptService();
        installMessageBoxPrompt();
    }
    void TearDown() override { setPromptService(saved); }
    TPromptService* saved = nullptr;
};

} // namespace

TEST_F(MessageBoxPrompt, YesNoWithNoAsDefault) {
    Seen seen;
    pressWhenShown(QMessageBox::Yes, &seen);
    EXPECT_EQ(fnMsgBox("사용을 중지하시겠습니까? \r\r사용중지 작업후 프로그램을 종료합니다. ", "사용중지", 260),
              MsgBox::IdYes);
    EXPECT_EQ(seen.text, "사용을 중지하시겠습니까? \n\n사용중지 작업후 프로그램을 종료합니다. ");
    EXPECT_EQ(seen.title, "사용중지");
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
}

TEST_F(MessageBoxPrompt, YesNoAnsweredNo) {
    Seen seen;
    pressWhenShown(QMessageBox::No, &seen);
    EXPECT_EQ(fnMsgBox(" 저장하시겠습니까?", "저장", 4), MsgBox::IdNo);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

TEST_F(MessageBoxPrompt, InformationWithOk) {
    Seen seen;
    pressWhenShown(QMessageBox::Ok, &seen);
    EXPECT_EQ(fnMsgBox("저장되었습니다.", "", 0), MsgBox::IdOK);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

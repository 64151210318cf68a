/*
 * Helpers shared by the screen tests. Each test starts from a reset test stack and a fresh
 * scripted prompt. open() connects the FIXA session for a branch, then creates and shows the
 * register screen. load() runs the search and requires an active list. select(), type() and
 * click() drive the list, the fields and the check lists. TearDown deletes the screen and flushes
 * deferred deletions before it releases the prompts.
 */
#include "screenfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace emptest {

// Converts from UTF-8 so that the Hangul literals in the tests become correct QStrings.
QString u(const char* s) { return QString::fromUtf8(s); }

void ScreenTest::SetUp() {
    orvtest::Stack::get().reset();
    prompts = std::make_unique<orvtest::ScriptedPrompt>();
}

void ScreenTest::TearDown() {
    // form is a QPointer, so it is null if the screen already closed and deleted itself; deleting
    // null does nothing.
    delete form.data();
    // Runs any deleteLater() the screen queued, so nothing of it survives into the next test's
    // reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prompts.reset();
}

void ScreenTest::open(const char* hcode) {
    connectSession(QStringLiteral("FIXA"), QLatin1String(hcode));
    form = new TfrmIpmIcMast;
    // Closing the screen then deletes it, which screenGone() sees as a null QPointer.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    ui = &form->ui;
}

void ScreenTest::load() {
    form->Button1Click();
    ASSERT_TRUE(form->cdstIcMast.Active());
}

void ScreenTest::select(const char* swno) {
    // Locate moves the list's current row; the editor must then show that row's number, or the row
    // did not reach the editor.
    ASSERT_TRUE(form->cdstIcMast.Locate(QStringLiteral("inswno"), QLatin1String(swno))) << swno;
    ASSERT_EQ(ui->edtSwno->text(), QLatin1String(swno));
}

void ScreenTest::type(QWidget* field, const QString& text) {
    field->setFocus();
    // Sends one key event per character, with the character as its text, so per-key handling of
    // the field runs on each character.
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void ScreenTest::click(TCheckListBox* list, int index) {
    QListWidgetItem* item = list->item(index);
    // Flips the item's state directly instead of sending a mouse event.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool ScreenTest::screenGone() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
}

} // namespace emptest

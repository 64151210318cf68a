// The register screen on the test stack: a fresh fixture, the session of a branch, scripted
// prompts, and the screen created as the main window creates it.
#pragma once

#include "checklistbox.h"
#include "empstack.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "qtprint.h"
#include "scriptedprompt.h"
#include "session.h"
#include "tfrmipmicmast.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace emptest {

QString u(const char* s);

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the screen for a branch of FIXA (the session is set first) and shows it.
    void open(const char* hcode = "B01");
    // "조회", then the list row of an employee.
    void load();
    void select(const char* swno);
    // Types text into a field key by key, as a user would (Hangul included).
    static void type(QWidget* field, const QString& text);
    // Toggles item `index` of a check list as a click on its box does.
    static void click(TCheckListBox* list, int index);
    // Lets deferred deletions run; true when the screen is gone.
    bool screenGone();

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;
    QPointer<TfrmIpmIcMast> form;
    TIcMastUi* ui = nullptr;
};

} // namespace emptest

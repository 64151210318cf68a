/*
 * Checks the input-method helpers. With a single widget, pHanEngMode sets the Latin preference for
 * 0, leaves it for other values except 1, and removes it for 1; a widget without input-method
 * input, or a null one, is left alone. pImeNameClear walks a whole form, nested panels included,
 * and clears the Latin hints from each field, while a password's hints and unrelated hints stay as
 * they were.
 */
#include "imemode.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ImeMode, HanEngModeSetsAndClearsTheLatinPreference) {
    QLineEdit edit;
    pHanEngMode(0, &edit);
    EXPECT_TRUE(edit.inputMethodHints() & Qt::ImhPreferLatin);
    pHanEngMode(7, &edit); // any other value does nothing
    EXPECT_TRUE(edit.inputMethodHints() & Qt::ImhPreferLatin);
    pHanEngMode(1, &edit);
    // Mode 1 must remove the strict LatinOnly hint as well as the preference.
    EXPECT_FALSE(edit.inputMethodHints() & (Qt::ImhPreferLatin | Qt::ImhLatinOnly));

    // A widget without input-method input is left alone.
    QLabel label;
    label.setInputMethodHints(Qt::ImhDigitsOnly);
    pHanEngMode(0, &label);
    EXPECT_EQ(label.inputMethodHints(), Qt::ImhDigitsOnly);
    // A null widget must be ignored without crashing.
    pHanEngMode(1, nullptr);
}

TEST(ImeMode, ImeNameClearResetsEveryFieldButKeepsPasswordHints) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    auto* memo = new QPlainTextEdit;
    auto* grid = new QTableView;
    auto* inner = new QWidget; // fields inside panels count too
    auto* innerEdit = new QLineEdit(inner);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(password), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(memo), static_cast<QWidget*>(grid), inner})
        layout->addWidget(w);
    // Taken before pHanEngMode runs on it, so the final comparison needs the password's hints to
    // match this starting value.
    const Qt::InputMethodHints passwordHints = password->inputMethodHints();
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(password), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(memo), static_cast<QWidget*>(grid), static_cast<QWidget*>(innerEdit)})
        pHanEngMode(0, w);
    // Set straight on the grid, so the clear must also remove LatinOnly, not only PreferLatin.
    grid->setInputMethodHints(Qt::ImhLatinOnly);
    // An unrelated hint that has to survive the clear.
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhUppercaseOnly);

    pImeNameClear(&form);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(password), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(memo), static_cast<QWidget*>(grid), static_cast<QWidget*>(innerEdit)})
        EXPECT_FALSE(w->inputMethodHints() & (Qt::ImhPreferLatin | Qt::ImhLatinOnly)) << w->metaObject()->className();
    EXPECT_EQ(password->inputMethodHints(), passwordHints) << "hidden-text hints of a password stay";
    EXPECT_TRUE(edit->inputMethodHints() & Qt::ImhUppercaseOnly) << "only the language is cleared";
    // A null form must be ignored without crashing.
    pImeNameClear(nullptr);
}

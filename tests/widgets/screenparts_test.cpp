// The parts the list screens share: the command bar's three groups and its gap, the note line,
// the margins, and the spin box that only its arrows change.
#include "screenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ScreenParts, CommandBarPutsWhatLeftCommandsAfterTheGapAndTheScreensOwnAtTheFarEnd) {
    QWidget panel;
    auto* day = new QLabel(QStringLiteral("날 짜"), &panel);
    auto* query = new QPushButton(QStringLiteral("조회"), &panel);
    auto* excel = new QPushButton(QStringLiteral("엑셀저장"), &panel);
    auto* close = new QPushButton(QStringLiteral("닫기"), &panel);
    // The first list goes first. The commands follow after a gap of kCommandGap, and the null
    // entry among them is dropped. The last list is pushed to the far end. Passing the panel
    // installs the bar as its layout.
    QHBoxLayout* bar = foCommandBar({day}, {query, nullptr, excel}, {close}, &panel);
    ASSERT_EQ(panel.layout(), bar);
    // Sizing the layout directly runs its geometry pass without showing the panel.
    bar->setGeometry(QRect(0, 0, 800, 40));

    EXPECT_EQ(day->geometry().left(), 0); // flush with the panel
    // right() is inclusive, hence the -1 when measuring the gap.
    EXPECT_GE(query->geometry().left() - day->geometry().right() - 1, kCommandGap);
    EXPECT_LT(query->geometry().right(), excel->geometry().left());
    EXPECT_LT(excel->geometry().right(), 400); // the commands stay with what they act on
    // The stretch before the last group pushes it to the panel's last pixel column, 799 of 800.
    EXPECT_EQ(close->geometry().right(), 799);
    // Four widgets, the gap and the stretch: the null command is left out.
    EXPECT_EQ(bar->count(), 6);
}

TEST(ScreenParts, CommandBarWithoutPanelGoesIntoAnotherLayout) {
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* close = new QPushButton(QStringLiteral("닫기"), &form);
    // Without a panel the layout has no parent, so it can still be added to another layout.
    QHBoxLayout* bar = foCommandBar({}, {}, {close});
    EXPECT_EQ(bar->parent(), nullptr);
    column->addLayout(bar);
    EXPECT_EQ(bar->parent(), column);
}

TEST(ScreenParts, NoteLineCarriesEachNoteWithoutSizeGrip) {
    QWidget form;
    QStatusBar* bar = foNoteBar(&form, {QStringLiteral("첫째"), QStringLiteral("둘째")});
    EXPECT_EQ(bar->objectName(), QStringLiteral("StatusBar1"));
    EXPECT_EQ(bar->parentWidget(), &form);
    EXPECT_FALSE(bar->isSizeGripEnabled());
    QStringList texts;
    // findChildren returns the labels in creation order here, so the texts come out in the order
    // of the notes.
    for (const QLabel* l : bar->findChildren<QLabel*>()) texts << l->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("첫째"), QStringLiteral("둘째")}));
}

TEST(ScreenParts, MarginsLeaveTheBottomToANoteLine) {
    const struct {
        bool noteLine;
        QMargins margins;
    } cases[] = {
        {false, QMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin)},
        {true, QMargins(kScreenMargin, kScreenMargin, kScreenMargin, 0)},
    };
    for (const auto& c : cases) {
        QVBoxLayout layout;
        // Only the bottom margin depends on the note line: it is zero when a note line is present.
        pScreenMargins(&layout, c.noteLine);
        EXPECT_EQ(layout.contentsMargins(), c.margins) << "note line " << c.noteLine;
    }
}

TEST(ScreenParts, ArrowsOnlyIgnoresTypingButSteps) {
    QSpinBox box;
    box.setRange(1, 12);
    box.setValue(5);
    // foArrowsOnly returns the box it was given, so it can be used inside an expression.
    EXPECT_EQ(foArrowsOnly(&box), &box);
    box.show();
    box.setFocus();
    // A typed "9" followed by Return must leave the value at 5. Key_Up and stepBy must still
    // change it.
    QTest::keyClicks(&box, QStringLiteral("9"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 5);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 6);
    box.stepBy(-2);
    EXPECT_EQ(box.value(), 4);
}

} // namespace

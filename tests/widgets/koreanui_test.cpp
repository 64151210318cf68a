// The program in Korean: the locale of calendars and date editors, Qt's own texts from its
// Korean translations; and numeric fields whose text a mouse click selects whole.
#include "koreanui.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(KoreanUi, LocaleAndQtsOwnTextsAreKorean) {
    // ASSERT, because the checks that follow need the Korean locale and translations installed.
    ASSERT_TRUE(fbInstallKoreanUi());
    // A second call must still report success.
    EXPECT_TRUE(fbInstallKoreanUi()); // again: nothing more
    EXPECT_EQ(QLocale().language(), QLocale::Korean);
    // A calendar pop-up: the month and the weekdays in Korean.
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 17));
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("12월"));
    // Qt numbers the days of the week from 1 for Monday.
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("월"));
    QDateEdit edit(QDate(2026, 12, 17));
    EXPECT_EQ(edit.locale().language(), QLocale::Korean);
    // Qt's standard buttons.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("취소"));
    // Only that Yes is no longer in English is checked, not its Korean wording.
    EXPECT_NE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
}

TEST(KoreanUi, NumericFieldsAreThoseThatTakeOnlyDigits) {
    QWidget host;
    // Every field is a child of host, so host frees it along with the validators.
    auto withValidator = [&](QValidator* v) {
        auto* e = new QLineEdit(&host);
        e->setValidator(v);
        return e;
    };
    QSpinBox spin(&host);
    QDateEdit date(&host);
    const struct {
        const char* what;
        const QWidget* field;
        bool numeric;
    } cases[] = {
        {"digits only", withValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), &host)), true},
        {"integer", withValidator(new QIntValidator(0, 9999, &host)), true},
        {"letters too", withValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]*")), &host)), false},
        {"no validator", new QLineEdit(&host), false},
        {"a spin box's edit", spin.findChild<QLineEdit*>(), true},
        {"a date editor's edit", date.findChild<QLineEdit*>(), false},
        {"not an edit", &spin, false},
    };
    // A field counts as numeric only when its input is limited to digits, as with a spin box's
    // inner edit; a date editor's edit and a widget that is not an edit do not count.
    for (const auto& c : cases) EXPECT_EQ(fbNumericField(c.field), c.numeric) << c.what;
}

TEST(KoreanUi, AClickIntoANumericFieldSelectsItsTextSoTypingReplacesIt) {
    // Installed before the widgets exist, so clicks on any field in the application go through it.
    TSelectOnMouseFocus::install();
    QWidget window;
    auto* amount = new QLineEdit(QStringLiteral("0"), &window);
    amount->setValidator(new QIntValidator(0, 999999999, amount));
    auto* name = new QLineEdit(QStringLiteral("김민준"), &window);
    name->move(0, 40);
    auto* other = new QLineEdit(&window);
    other->move(0, 80);
    window.resize(300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus starts elsewhere, so the click on amount is a change of focus.
    other->setFocus();

    // The click lands near the right end, where a plain click would leave the cursor after the "0"
    // and the typed digits would join it.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
    // Lets the work queued by the focus change and the click run before the selection is checked.
    QApplication::processEvents();
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(amount, QStringLiteral("2500000"));
    EXPECT_EQ(amount->text(), QStringLiteral("2500000")); // not 25000000

    // A text field keeps the usual click: the cursor where it landed, nothing selected.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(2, name->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(name->selectedText().isEmpty());
}

} // namespace

// The screen tour offscreen against the stack, on the display ctest gives it (1600×1000, and
// 1366×768 for app_tour_small): every screen opens whole inside the main window's free area,
// every control of it in the visible part of its window. The pictures land in the build folder
// (screen-tour-WxH) for a person to look at.
#include "appfixture.h"

#include "menutable.h"
#include "runapp.h"
#include "screenframe.h"
#include "screenregistry.h"
#include "screentour.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

using apptest::AppTest;

namespace {

class TourTest : public AppTest {
protected:
    void TearDown() override {
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    TfrmMain& openMain() {
        pRegisterScreens();
        login(QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"));
        main_ = std::make_unique<TfrmMain>();
        main_->pSetTitle();
        main_->show();
        QApplication::processEvents();
        return *main_;
    }
    std::unique_ptr<TfrmMain> main_;
};

TEST_F(TourTest, EveryScreenShowsWholeInsideTheFreeArea) {
    TfrmMain& main = openMain();
    const QSize display = QGuiApplication::primaryScreen()->size();
    QDir out(QStringLiteral("screen-tour-%1x%2").arg(display.width()).arg(display.height()));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    QStringList seen;
    pScreenTour(main, QStringLiteral("admin1234"), [&](const TTourShot& shot) {
        seen << shot.name;
        for (const QString& text : shot.messages) seen << QStringLiteral("(") + text + QStringLiteral(")");
        shot.picture.save(out.filePath(shot.name + QStringLiteral(".png")));
        EXPECT_TRUE(shot.faults.isEmpty()) << shot.name.toStdString() << ": "
                                           << shot.faults.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(shot.picture.isNull()) << shot.name.toStdString();
        // The statement's own preview, not a message in its place.
        if (shot.name.endsWith(QStringLiteral("-payslip"))) EXPECT_EQ(shot.caption, QStringLiteral("임금명세서"));
    });
    // The dialogs, the main window, 18 screens, the password-open state of the five settings screens
    // and the wage statement of the fixture's saved monthly pay.
    const QStringList shots = seen.filter(QRegularExpression(QStringLiteral("^[0-9]")));
    EXPECT_EQ(shots.size(), 3 + 18 + 5 + 1) << seen.join(QStringLiteral(" ")).toStdString();
    for (const QString& form : {QStringLiteral("frmIpmIcMast"), QStringLiteral("frmIpmIcMoncom"),
                                QStringLiteral("frmIpmIcHcode-open"), QStringLiteral("frmIpmIcBoyun"),
                                QStringLiteral("payslip")})
        EXPECT_TRUE(seen.filter(QStringLiteral("-") + form).size() == 1) << form.toStdString();
}

// The width a line edit leaves its text, as it paints it: its contents less the text margins and
// its inner margin.
int textRoom(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins()).width() - 4;
}

// The employee register at this display, with the fixture's first employee: every field shows its
// whole content (resident number, dates, phone, account, address) and every item of the insurance
// and tax lists is in sight.
TEST_F(TourTest, TheEmployeeRegisterShowsEveryFieldWhole) {
    TfrmMain& main = openMain();
    const TMenuItem* item = MenuTable::itemByForm(QStringLiteral("frmIpmIcMast"));
    ASSERT_NE(item, nullptr);
    main.SectionListBox1ItemClick(item->section, item->item);
    QWidget* form = foFormByName(QStringLiteral("frmIpmIcMast"));
    ASSERT_NE(form, nullptr);
    auto* query = form->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(query, nullptr);
    query->click();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    auto* juno = form->findChild<QLineEdit*>(QStringLiteral("edtjuno"));
    ASSERT_NE(juno, nullptr);
    ASSERT_EQ(juno->text().size(), 14) << "the fixture's first employee has a resident number";

    int checked = 0;
    for (QLineEdit* e : form->findChild<QWidget*>(QStringLiteral("pnlEdit"))->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(form) || e->text().isEmpty() || !e->objectName().startsWith(QStringLiteral("edt"))) continue;
        ++checked;
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), textRoom(e))
            << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\" in " << e->width() << " px";
    }
    EXPECT_GE(checked, 12);
    for (const char* name : {"clbInsurt", "clbTaxt"}) {
        auto* list = form->findChild<QListWidget*>(QLatin1String(name));
        ASSERT_NE(list, nullptr) << name;
        for (int i = 0; i < list->count(); ++i)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                << name << ": " << list->item(i)->text().toStdString();
    }
    pCloseScreen(form);
}

// A screen larger than the free area: moved and shrunk to it, and scrolling where it cannot
// shrink; a panel shown later grows its window, still inside the area.
TEST_F(TourTest, AScreenTooLargeScrollsAndAShownPanelGrowsItsWindow) {
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    auto* wide = new QPushButton(QStringLiteral("넓은 단추"), form);
    wide->setMinimumSize(900, 40);
    col->addWidget(wide);
    auto* panel = new QLabel(QStringLiteral("나중에 보이는 패널"), form);
    panel->setMinimumHeight(300);
    panel->hide();
    col->addWidget(panel);
    form->resize(1000, 200);
    QMdiSubWindow* sub = foAddScreen(&area, form);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QRect free(QPoint(), area.viewport()->size());
    EXPECT_TRUE(free.contains(sub->geometry()));
    EXPECT_EQ(sub->width(), free.width());   // shrunk to the area
    EXPECT_EQ(sub->y(), 50);                 // its usual top: there is room below
    EXPECT_EQ(foScreenIn(sub), form);
    EXPECT_EQ(foScreenFrame(form), sub);
    // The button cannot shrink: the window scrolls, and the check says so.
    auto* scroll = qobject_cast<TScreenScroll*>(sub->widget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(fsLayoutFaults(form).isEmpty());

    const int before = sub->height();
    panel->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_GT(sub->height(), before);
    EXPECT_TRUE(free.contains(sub->geometry()));
    EXPECT_GE(scroll->viewport()->height(), form->minimumSizeHint().height())
        << scroll->viewport()->height() << " " << form->minimumSizeHint().height() << " " << sub->height();

    // The area gets smaller (the today panel opened): the window moves back inside, shrinking only
    // as far as it must.
    const QSize before2 = sub->size();
    area.resize(500, 400);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(QRect(QPoint(), area.viewport()->size()).contains(sub->geometry()));
    EXPECT_EQ(sub->width(), area.viewport()->width());
    area.resize(690, 600);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_LE(sub->height(), before2.height());
    EXPECT_TRUE(QRect(QPoint(), area.viewport()->size()).contains(sub->geometry()));

    // Closing the screen itself takes its window along.
    QPointer<QMdiSubWindow> frame = sub;
    form->close();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(frame.isNull());
}

} // namespace

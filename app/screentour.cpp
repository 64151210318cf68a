#include "screentour.h"

#include "menutable.h"
#include "msgbox.h"
#include "runapp.h"
#include "screenframe.h"
#include "screenregistry.h"
#include "tfrmipmmjoin.h"
#include "tfrmmain.h"
#include "tfrmmemlogin.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace {

// Answers every box the safe way and keeps its text for the tour's report; in place while it lives.
class TourPrompt : public TPromptService {
public:
    TourPrompt() : m_before(promptService()) { setPromptService(this); }
    ~TourPrompt() override { setPromptService(m_before); }
    TourPrompt(const TourPrompt&) = delete;
    TourPrompt& operator=(const TourPrompt&) = delete;
    int ask(const QString& text, const QString& caption, int flag) override {
        texts << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) + fsMsgBoxText(text).simplified();
        return MsgBox::buttons(flag) == MsgBox::OK ? MsgBox::IdOK : MsgBox::IdNo;
    }
    QStringList texts;

private:
    TPromptService* m_before;
};

// Lets the screens finish what they started (loading, laying out).
void settle(int ms = 150) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < ms);
}

// Inside another control (a list's header, a box's own edit) or inside an inner scroll area
// (rows of a list, a panel meant to scroll): the outer control answers for it.
bool belongsToAnother(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p))
            return true;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true; // its scroll bars and corner
    }
    return false;
}

bool isControl(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w) || qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w);
}

QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QPushButton* buttonCaptioned(QWidget* form, const QString& caption) {
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->text().trimmed() == caption && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

// The screen's main query; a screen that asks for an employee first gets the first of its list.
void pressQuery(QWidget* form) {
    if (QPushButton* employees = buttonCaptioned(form, QStringLiteral("직원조회"))) {
        employees->click();
        settle();
        for (QAbstractItemView* list : form->findChildren<QAbstractItemView*>())
            if (list->isVisible() && list->model() && list->model()->rowCount() > 0) {
                list->setCurrentIndex(list->model()->index(0, 0));
                break;
            }
    }
    if (QPushButton* query = buttonCaptioned(form, QStringLiteral("조회"))) query->click();
}

// A pay screen shows a saved pay date: the first of its pay-date list (which holds only
// saved dates), chosen as a user would. False when the branch has none.
bool chooseSavedPayDate(QWidget* form) {
    // "월별 지급일자" (its name starts with the cycle's letter).
    const QList<QPushButton*> found = form->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("paydayBtn$")));
    if (found.isEmpty()) return false;
    QPushButton* dates = found.first();
    dates->click();
    settle();
    auto* list = form->findChild<QAbstractItemView*>(QStringLiteral("dbgPayDate"));
    auto* select = form->findChild<QPushButton*>(QStringLiteral("btnPayDateSelect"));
    if (!list || !select || !list->isVisible() || !list->model() || list->model()->rowCount() == 0) return false;
    if (!list->currentIndex().isValid()) list->setCurrentIndex(list->model()->index(0, 0));
    select->click();
    settle();
    return true;
}

// Triggers `action`, which opens a modal window, and hands that window to `shown` once it is up;
// the window is closed afterwards. Nothing reaches `shown` when no window opened.
void withModalOf(QAction* action, const std::function<void(QWidget*)>& shown) {
    QWidget* before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(100);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            poll.stop();
            shown(modal);
            modal->close();
        } else if (++tries > 100) {
            poll.stop();
        }
    });
    poll.start();
    action->trigger();
    poll.stop();
}

} // namespace

QStringList fsLayoutFaults(QWidget* form) {
    QStringList faults;
    if (!form) return faults;
    QWidget* clip = form;
    if (QMdiSubWindow* sub = foScreenFrame(form)) {
        if (auto* scroll = qobject_cast<TScreenScroll*>(sub->widget())) {
            clip = scroll->viewport();
            // Scrolling is the last resort for displays smaller than these.
            const QSize need = form->minimumSizeHint().expandedTo(form->minimumSize());
            if (need.width() > clip->width() || need.height() > clip->height())
                faults << QStringLiteral("needs %1x%2, shows %3x%4 (scrolls)")
                              .arg(need.width()).arg(need.height()).arg(clip->width()).arg(clip->height());
        }
        if (const QMdiArea* area = sub->mdiArea()) {
            const QRect free(QPoint(), area->viewport()->size());
            if (!free.contains(sub->geometry()))
                faults << QStringLiteral("window %1 outside the free area %2").arg(rectText(sub->geometry()), rectText(free));
        }
    }
    const QRect visible = clip->rect();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(form) || belongsToAnother(w, form)) continue;
        const QRect r(w->mapTo(clip, QPoint()), w->size());
        if (!visible.contains(r))
            faults << QStringLiteral("%1 at %2 outside the visible %3").arg(describe(w), rectText(r), rectText(visible));
        else if (w->width() < 8 || w->height() < 8)
            faults << QStringLiteral("%1 squeezed to %2").arg(describe(w), rectText(r));
    }
    return faults;
}

void pScreenTour(TfrmMain& main, const QString& adminPassword, const std::function<void(const TTourShot&)>& taken) {
    TourPrompt prompt;
    int n = 0;
    auto shoot = [&](const QString& key, const QString& caption, QWidget* shown, QWidget* checked) {
        settle();
        TTourShot shot{QStringLiteral("%1-%2").arg(++n, 2, 10, QLatin1Char('0')).arg(key), caption, shown->grab().toImage(),
                       fsLayoutFaults(checked), prompt.texts};
        prompt.texts.clear();
        taken(shot);
    };

    // The wage statement of the first row of a saved pay date, in its print preview.
    auto shootPayslip = [&](QWidget* form) {
        auto* preview = form->findChild<QAction*>(QStringLiteral("actPayslipPreview"));
        if (!preview || !chooseSavedPayDate(form)) {
            prompt.texts << QStringLiteral("no saved pay date for the wage statement");
            return;
        }
        withModalOf(preview, [&](QWidget* dialog) {
            shoot(QStringLiteral("payslip"), dialog->windowTitle(), dialog, dialog);
        });
    };

    // The dialogs before the main window: shown as they are, not run.
    {
        TfrmMemlogin login;
        login.show();
        shoot(QStringLiteral("login"), QStringLiteral("로그인"), &login, &login);
    }
    {
        TfrmIpmMjoin join;
        join.show();
        shoot(QStringLiteral("signup"), QStringLiteral("회원가입"), &join, &join);
    }
    shoot(QStringLiteral("main"), main.windowTitle(), &main, &main);

    const QList<TMenuSection>& sections = MenuTable::sections();
    for (int s = 0; s < sections.size(); ++s) {
        for (int i = 0; i < sections[s].items.size(); ++i) {
            const TMenuItem& item = sections[s].items[i];
            if (!ScreenRegistry::has(item.formName)) continue;
            main.SectionListBox1ItemClick(s, i);
            settle();
            QWidget* form = foFormByName(item.formName);
            if (!form) {
                shoot(item.formName, item.caption.trimmed(), &main, &main);
                continue;
            }
            auto* password = form->findChild<QLineEdit*>(QStringLiteral("edtSPW"));
            auto* login = form->findChild<QPushButton*>(QStringLiteral("btnLogin"));
            if (password && login) {
                shoot(item.formName, item.caption.trimmed(), &main, form);
                password->setText(adminPassword);
                login->click();
                shoot(item.formName + QStringLiteral("-open"), item.caption.trimmed(), &main, form);
            } else {
                // A pay screen shows its first saved pay date rather than today's empty one.
                if (!chooseSavedPayDate(form)) pressQuery(form);
                shoot(item.formName, item.caption.trimmed(), &main, form);
                if (item.formName == QLatin1String("frmIpmIcMPay")) shootPayslip(form);
            }
            pCloseScreen(form);
            settle(50);
        }
    }
}

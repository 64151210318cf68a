/*
 * Keeps one screen area and one loading box in function-local QPointers, which become null when
 * their objects are deleted. pRunApp looks for an open form by name through foOpenForms and
 * fiFormExists and brings it forward when found. Otherwise it creates the form with the factory,
 * showing the loading box between pRunStart and pRunEnd. Names are matched without regard to case,
 * and a new form is renamed to the requested name so that it can be found again.
 */
#include "runapp.h"

#include "screenframe.h"
#include "tfrmloadmsg.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<QMdiArea>& screenArea() {
    static QPointer<QMdiArea> area;
    return area;
}

QPointer<TfrmLoadMsg>& loadingBox() {
    static QPointer<TfrmLoadMsg> box;
    return box;
}

// Child windows in the order they were opened, without those already closed.
QList<QMdiSubWindow*> openSubWindows() {
    QList<QMdiSubWindow*> out;
    if (QMdiArea* area = screenArea())
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (!sub->isHidden() && foScreenIn(sub)) out.append(sub);
    return out;
}

// Pops every stacked override cursor, however many a factory or screen pushed.
void resetCursor() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

} // namespace

void pSetScreenArea(QMdiArea* area) { screenArea() = area; }

QMdiArea* foScreenArea() { return screenArea(); }

QList<QWidget*> foOpenForms() {
    QList<QWidget*> forms;
    for (QMdiSubWindow* sub : openSubWindows()) forms.append(foScreenIn(sub));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Child windows are already counted, and unnamed top-level widgets can never match a name,
        // so both are skipped. Popups and tool tips are skipped too.
        if (qobject_cast<QMdiSubWindow*>(w) || w->objectName().isEmpty()) continue;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        forms.append(w);
    }
    return forms;
}

int fiFormExists(const QString& asFormName) {
    const QList<QWidget*> forms = foOpenForms();
    // Searching from the end returns the last match. Because child windows are listed before
    // top-level windows, a top-level form wins over a child window with the same name.
    for (int i = forms.size() - 1; i >= 0; --i)
        if (forms[i]->objectName().compare(asFormName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QWidget* foFormByName(const QString& asFormName) {
    const int i = fiFormExists(asFormName);
    // foOpenForms is built a second time here, and the index matches it only while nothing opens
    // or closes in between.
    return i < 0 ? nullptr : foOpenForms().at(i);
}

QObject* foClassByName(QObject* agFm, const QString& agStr) {
    if (!agFm) return nullptr;
    for (QObject* o : agFm->findChildren<QObject*>())
        if (o->objectName().compare(agStr, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

QWidget* pRunApp(const ScreenFactory& create, const QString& cFormName, const QString& cModuleName) {
    if (QWidget* open = foFormByName(cFormName)) {
        QMdiSubWindow* sub = foScreenFrame(open);
        // A child window is restored and raised through its frame; a top-level form acts as its
        // own frame.
        QWidget* frame = sub ? static_cast<QWidget*>(sub) : open;
        if (frame->isMinimized()) frame->showNormal();
        if (sub && screenArea()) screenArea()->setActiveSubWindow(sub);
        frame->raise();
        frame->activateWindow();
        return open;
    }
    if (!create) return nullptr;

    pRunStart(cModuleName + QStringLiteral(".. 실행중..."));
    QWidget* form = nullptr;
    // When the factory throws, the box and the cursors are reset before the exception is rethrown.
    try {
        form = create();
    } catch (...) {
        pRunEnd();
        resetCursor();
        throw;
    }
    if (!form) {
        pRunEnd();
        resetCursor();
        return nullptr;
    }
    // The name is what finds the open copy again.
    if (form->objectName().compare(cFormName, Qt::CaseInsensitive) != 0) form->setObjectName(cFormName);
    // Deleting on close drops the form from the open list, so the next pRunApp creates a fresh
    // copy.
    form->setAttribute(Qt::WA_DeleteOnClose);

    // The box is closed before exec because exec blocks until the dialog ends. The dialog is
    // deleted on close, so nullptr is returned.
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        pRunEnd();
        resetCursor();
        dialog->exec();
        return nullptr;
    }
    if (QMdiArea* area = screenArea()) {
        area->setActiveSubWindow(foAddScreen(area, form));
    } else {
        form->show();
    }
    pRunEnd();
    resetCursor();
    return form;
}

void pCloseAllScreens() {
    QList<QMdiSubWindow*> subs = openSubWindows();
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) (*it)->close();
}

void pRunStart(const QString& cMsg) {
    // A new box is created only when none is held. Its parent is the area's window, or no parent
    // when there is no area.
    if (!loadingBox()) {
        QWidget* over = screenArea() ? screenArea()->window() : nullptr;
        loadingBox() = new TfrmLoadMsg(over);
    }
    loadingBox()->setText(cMsg);
    loadingBox()->showCentered();
}

void pRunEnd() {
    if (loadingBox()) loadingBox()->close();
    // Dropping the pointer means the next pRunStart creates a new box instead of reusing this one.
    loadingBox().clear();
}

QWidget* foLoadingBox() { return loadingBox(); }

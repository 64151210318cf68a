// Opening screens as child windows of the main window, one copy each, and finding open forms.
#pragma once

#include "screenregistry.h"

#include <QList>
#include <QString>

class QMdiArea;
class QObject;
class QWidget;

// The area the screens open in (the main window's); nullptr opens them as windows of their own.
void pSetScreenArea(QMdiArea* area);
QMdiArea* foScreenArea();

// The open forms: the child windows of the main window, then every top-level window.
QList<QWidget*> foOpenForms();
// Index among foOpenForms() of the last form named `asFormName` (any case), or -1.
int fiFormExists(const QString& asFormName);
// The form named `asFormName` (any case), or nullptr.
QWidget* foFormByName(const QString& asFormName);
// The first object owned by `agFm` (at any depth) named `agStr` (any case), or nullptr.
QObject* foClassByName(QObject* agFm, const QString& agStr);

// Opens the screen `cFormName` once: when it is not open, creates it with `create` under the
// loading box "<cModuleName>.. 실행중..." and shows it (a QDialog modally, anything else as a
// child window); when it is open, restores it if minimised and brings it to the front.
// Returns the screen (nullptr for a modal dialog, which is gone when this returns).
// An exception from `create` reaches the caller after the loading box is closed.
QWidget* pRunApp(const ScreenFactory& create, const QString& cFormName, const QString& cModuleName);

// Closes and frees every child window of the main window, the last opened first.
void pCloseAllScreens();

// The loading box with `cMsg`, over the main window / closing it again.
void pRunStart(const QString& cMsg);
void pRunEnd();
// The loading box while it is shown (tests look at its text), else nullptr.
QWidget* foLoadingBox();

// Which screens exist: form name -> a function that creates the screen. A menu item whose form
// has no factory is shown disabled. Screens are registered in one place, screens.cpp.
#pragma once

#include <QString>

#include <functional>

class QWidget;

using ScreenFactory = std::function<QWidget*()>;

namespace ScreenRegistry {

// Registers (or replaces) the factory of `formName`; names are compared without regard to case.
void add(const QString& formName, ScreenFactory factory);
// The factory of `formName`, or an empty function.
ScreenFactory factory(const QString& formName);
bool has(const QString& formName);

} // namespace ScreenRegistry

// Registers every screen the program has (screens.cpp). Runs once; later calls do nothing.
void pRegisterScreens();

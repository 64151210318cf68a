/*
 * Keeps the screen factories in one static hash keyed by the lower-cased form name, so add,
 * factory and has all match names without regard to case.
 */
#include "screenregistry.h"

#include <QHash>

namespace {

QHash<QString, ScreenFactory>& factories() {
    static QHash<QString, ScreenFactory> map;
    return map;
}

} // namespace

namespace ScreenRegistry {

void add(const QString& formName, ScreenFactory f) { factories().insert(formName.toLower(), std::move(f)); }

ScreenFactory factory(const QString& formName) { return factories().value(formName.toLower()); }

bool has(const QString& formName) { return static_cast<bool>(factory(formName)); }

} // namespace ScreenRegistry

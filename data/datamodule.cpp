/*
 * Keeps a process-wide list of live data modules, which the constructor adds to and the destructor
 * removes from; name lookup and application close both read it.
 */
#include "datamodule.h"

#include <QCoreApplication>
#include <QVector>

namespace {

QVector<TDataModule*>& modules() {
    static QVector<TDataModule*> list;
    return list;
}

std::function<void()>& closeHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

TDataModule::TDataModule(const QString& name) {
    setObjectName(name);
    modules().push_back(this);
}

// This removal is what ends pApplicationClose's loop, which deletes last() until the list is
// empty.
TDataModule::~TDataModule() { modules().removeOne(this); }

int fiDMExists(const QString& asDMName) {
    const QVector<TDataModule*>& list = modules();
    // Searches from the newest module, so of two same-named modules the later one is returned.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[i]->objectName().compare(asDMName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int dataModuleCount() { return int(modules().size()); }

void setApplicationCloseHandler(std::function<void()> handler) { closeHandler() = std::move(handler); }

void pApplicationClose() {
    while (!modules().isEmpty()) delete modules().last();
    if (closeHandler()) closeHandler()();
    else QCoreApplication::quit();
}

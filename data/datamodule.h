// Data modules: objects created once per run by name (pRunDM) and destroyed together, last
// created first, when the application closes (pApplicationClose).
#pragma once

#include <QObject>
#include <functional>

class TDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDataModule(const QString& name);
    ~TDataModule() override;
};

// Index of the last live data module whose name equals asDMName without regard to case, or -1.
int fiDMExists(const QString& asDMName);
int dataModuleCount();

// Creates a data module of class T into oDm unless one named asDmName exists.
template <class T>
void pRunDM(T*& oDm, const QString& asDmName) {
    if (fiDMExists(asDmName) >= 0) return;
    oDm = new T();
    oDm->setObjectName(asDmName);
}

// Destroys every data module, last created first, then ends the application: through the
// handler when one is set (the main program sets how it ends), else QCoreApplication::quit().
void pApplicationClose();
void setApplicationCloseHandler(std::function<void()> handler);

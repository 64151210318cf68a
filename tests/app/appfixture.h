// What the application tests share: the installation settings of the test stack, a private
// registry key in a temporary folder, a clean session, and logging in through the dialog.
#pragma once

#include "scriptedprompt.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace apptest {

// Points the client at the stack and the registry key at a fresh temporary folder.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the registry key (the installer's job), empty.
    void createRegistryKey();
    QString registryFile() const;

    // Logs in through the dialog's own click; fails the test unless it succeeded.
    void login(const QString& mid, const QString& puid, const QString& pupw);

    // Today's date on the server, YYYYMMDD.
    static std::string today();

    std::unique_ptr<QTemporaryDir> registryDir_;
};

// The values of the session context reset to "not logged in".
void clearSession();

} // namespace apptest

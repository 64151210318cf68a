// The stack the pay-run benchmark measures on: the one named by ORV_STACK_ENV, or one of its own
// started with scripts/stack in a folder of the build tree (never the tests' stack), stopped
// again at the end.
#pragma once

#include <map>
#include <string>

class TPayRunStack {
public:
    TPayRunStack();
    ~TPayRunStack();
    TPayRunStack(const TPayRunStack&) = delete;
    TPayRunStack& operator=(const TPayRunStack&) = delete;

    std::string value(const std::string& key) const;
    // libpq connection text for a database, as the application role.
    std::string conninfo(const std::string& db) const;
    int memberPort() const { return std::stoi(value("ORV_MEMBER_PORT")); }

private:
    std::map<std::string, std::string> m_values;
    std::string m_dir; // the build folder of an own stack
    bool m_own = false;
};

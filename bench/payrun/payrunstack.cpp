/*
 * Provides the pay-run benchmark's stack settings. They come either from the file ORV_STACK_ENV
 * names, or from a stack this object starts in a build-tree folder and stops again in its
 * destructor. The settings are KEY=value lines kept in a map: value() throws on a missing key, and
 * conninfo() builds libpq connection text from them.
 */
#include "payrunstack.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::map<std::string, std::string> readEnv(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no stack settings in " + path);
    std::map<std::string, std::string> kv;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // Lines without '=' are skipped, and everything after the first '=' is kept, so a value
        // may itself contain '='. A repeated key keeps its last value.
        if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return kv;
}

} // namespace

TPayRunStack::TPayRunStack() {
    // With ORV_STACK_ENV set, nothing is started and m_own stays false, so the destructor leaves
    // that stack running.
    if (const char* env = std::getenv("ORV_STACK_ENV")) {
        m_values = readEnv(env);
        return;
    }
    // A build folder of its own whose server is the build's server.
    m_dir = std::string(ORV_BENCH_BUILD_DIR) + "/bench-payrun-stack";
    ::mkdir(m_dir.c_str(), 0755);
    ::unlink((m_dir + "/server").c_str());
    // Removing any old link first lets symlink succeed in a folder that already exists. mkdir's
    // result is ignored for the same reason.
    if (::symlink((std::string(ORV_BENCH_BUILD_DIR) + "/server").c_str(), (m_dir + "/server").c_str()) != 0)
        throw std::runtime_error("cannot link the server into " + m_dir);
    const std::string cmd = std::string("'") + ORV_BENCH_SOURCE_DIR + "/scripts/stack' start '" + m_dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("scripts/stack start failed");
    // Marks this stack as one the destructor must stop.
    m_own = true;
    m_values = readEnv(m_dir + "/test-stack.env");
}

TPayRunStack::~TPayRunStack() {
    if (!m_own) return;
    const std::string cmd = std::string("'") + ORV_BENCH_SOURCE_DIR + "/scripts/stack' stop '" + m_dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "scripts/stack stop failed\n");
}

std::string TPayRunStack::value(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) throw std::runtime_error("stack setting missing: " + key);
    return it->second;
}

std::string TPayRunStack::conninfo(const std::string& db) const {
    return "host=" + value("ORV_PGHOST") + " port=" + value("ORV_PGPORT") + " dbname=" + db +
           " user=orvapp passfile=" + value("ORV_PGPASSFILE");
}

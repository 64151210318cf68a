/*
 * Generates the large demo with the build's orvantik-demogen into a fixed build directory and
 * loads its four SQL files into the stack's databases with psql, timing both steps together. Each
 * shell step must exit 0 or load throws; only the statistics refresh after each file may fail,
 * with a warning.
 */
#include "scaledata.h"

#include "benchstack.h"
#include "replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    // Shell single quoting: each quote closes the string, is escaped and reopens it, so it's
    // becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void sh(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("failed: " + cmd);
}

} // namespace

double scaledata::load(const BenchStack& stack, int employees) {
    const fs::path dir = fs::path(ORV_BENCH_BUILD_DIR) / "bench-scale-demo";
    return seconds([&] {
        sh(quoted(std::string(ORV_BENCH_BUILD_DIR) + "/db/orvantik-demogen") + " --out " + quoted(dir.string()) +
           " --base-server 127.0.0.1 --member-server 127.0.0.1 --db-host 127.0.0.1 --today " + kToday +
           " --employees " + std::to_string(employees));
        const std::string psql = "PGPASSFILE=" + quoted(stack.value("ORV_PGPASSFILE")) + " psql -X -q -h " +
                                 stack.value("ORV_PGHOST") + " -p " + stack.value("ORV_PGPORT") + " -U orvapp -d ";
        for (const auto& [db, file] : {std::pair{"orvbase", "central.sql"}, {"orvmember", "member.sql"},
                                       {"orvbe", "device.sql"}, {"orvantik", "image.sql"}}) {
            // ON_ERROR_STOP makes psql exit nonzero at the first failing statement, which sh turns
            // into an exception.
            sh(psql + db + " -v ON_ERROR_STOP=1 -f " + quoted((dir / file).string()) + " >/dev/null");
            // fresh statistics, as a database in use has them (tables it does not own are skipped)
            if (std::system((psql + db + " -c analyze >/dev/null 2>&1").c_str()) != 0)
                std::fprintf(stderr, "analyze of %s failed\n", db);
        }
    });
}

// orvantik-server --config FILE            serves until SIGTERM or SIGINT
// orvantik-server --check-config --config FILE   checks the file and exits 0 or 1
#include "config.h"
#include "server.h"
#include "tlscontext.h"
#include "token.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>

namespace {

int usage() {
    std::cerr << "usage: orvantik-server [--check-config] --config FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string configPath;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--check-config")) checkOnly = true;
        else if (!std::strcmp(argv[i], "--config") && i + 1 < argc) configPath = argv[++i];
        else return usage();
    }
    if (configPath.empty()) return usage();

    ServerConfig cfg;
    try {
        cfg = loadConfig(configPath);
        readSecretFile(cfg.secretFile);
        if (cfg.tls) makeTlsContext(cfg);
    } catch (const std::exception& e) {
        std::cerr << "orvantik-server: " << e.what() << "\n";
        return 1;
    }
    if (checkOnly) {
        std::cout << configPath << ": configuration is valid (role " << cfg.role << ", " << cfg.listen << ":"
                  << cfg.port << (cfg.tls ? ", TLS" : ", plain HTTP") << ")\n";
        return 0;
    }

    // Large results are built and freed on every request; glibc's default thresholds would
    // hand that memory back to the kernel each time and fault it in again on the next one.
    // Past 16 MB free at the top of an arena it goes back, though: each event-loop thread has
    // an arena of its own, and malloc_trim does not shrink those (a few very large results
    // left an idle server at hundreds of MB).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    std::signal(SIGPIPE, SIG_IGN);
    // Client connections are capped below the descriptors the process may open (its soft limit
    // raised to the hard one first), with room for the pool and the log: past the cap a
    // connection is refused at once, instead of every accept failing.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
        const long long room = static_cast<long long>(files.rlim_cur) - 2LL * cfg.effectivePoolSize() - 64;
        if (room < cfg.maxConnections) {
            cfg.maxConnections = static_cast<int>(std::max(16LL, room));
            std::cerr << "orvantik-server: max_connections lowered to " << cfg.maxConnections
                      << " for the open-file limit of " << files.rlim_cur << "\n";
        }
    }

    try {
        Server server(cfg);
        return server.run();
    } catch (const std::exception& e) {
        std::cerr << "orvantik-server: " << e.what() << "\n";
        return 1;
    }
}

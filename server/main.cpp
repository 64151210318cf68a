// orvantik-server --config FILE            serves until SIGTERM or SIGINT
// orvantik-server --check-config --config FILE   checks the file and exits 0 or 1
#include "config.h"
#include "server.h"
#include "token.h"

#include <malloc.h>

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
    } catch (const std::exception& e) {
        std::cerr << "orvantik-server: " << e.what() << "\n";
        return 1;
    }
    if (checkOnly) {
        std::cout << configPath << ": configuration is valid (role " << cfg.role << ", " << cfg.listen << ":"
                  << cfg.port << ")\n";
        return 0;
    }

    // Large results are built and freed on every request; glibc's default thresholds would
    // hand that memory back to the kernel each time and fault it in again on the next one.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        Server server(cfg);
        return server.run();
    } catch (const std::exception& e) {
        std::cerr << "orvantik-server: " << e.what() << "\n";
        return 1;
    }
}

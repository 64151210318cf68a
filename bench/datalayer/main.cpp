// orvantik-databench [--quick] [--seconds N] [--cores a,b] [--no-pin]
//
// The client data layer (server + HTTP + decoding into TClientDataSet) against libpq with the
// same SQL text, in one run on loopback:
//   latency medians of a one-row lookup, a 1,000-row x 30-column select and a 50 KB photo row,
//   and the throughput of four concurrent clients doing the lookup,
// with a member server of its own and PostgreSQL pinned to two cores (--cores, default 0,1) and
// the clients on the others.
// Prints each figure as a ratio to libpq with its target; exits 1 when one is missed.
#include "benchstack.h"
#include "workloads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Pair {
    double client = 0, direct = 0;
};

// A client session and a libpq backend; a round has a lane per shared core (see main).
struct Lane {
    std::unique_ptr<workloads::ClientPath> client;
    std::unique_ptr<workloads::DirectPath> direct;
};

// Alternating blocks, so a machine busy with something else hurts both paths alike; the blocks
// go round the lanes, so neither path gets the faster core to itself.
template <class ClientOp, class DirectOp>
Pair latency(int iterations, const std::vector<Lane>& lanes, ClientOp client, DirectOp direct) {
    for (int i = 0; i < std::max(5, iterations / 10); ++i)
        for (const Lane& l : lanes) {
            client(*l.client, i);
            direct(*l.direct, i);
        }
    std::vector<double> c, d;
    auto timed = [](auto&& op, std::vector<double>& into) {
        const auto t0 = Clock::now();
        op();
        into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    const int block = 10;
    for (int done = 0; done < iterations; done += block) {
        const Lane& l = lanes[size_t(done / block) % lanes.size()];
        for (int i = done; i < done + block; ++i) timed([&] { client(*l.client, i); }, c);
        for (int i = done; i < done + block; ++i) timed([&] { direct(*l.direct, i); }, d);
    }
    return {medianMs(c), medianMs(d)};
}

// Of several rounds, the one whose ratio is the median.
Pair middleRound(std::vector<Pair> rounds) {
    std::sort(rounds.begin(), rounds.end(),
              [](const Pair& a, const Pair& b) { return a.client * b.direct < b.client * a.direct; });
    return rounds[rounds.size() / 2];
}

// Operations per second of `threads` workers, each with its own connection, for `seconds`.
template <class Path, class Make>
double throughput(int threads, double seconds, Make make) {
    std::atomic<long> ops{0};
    std::atomic<bool> go{false}, stop{false};
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            Path path = make();
            ++ready;
            while (!go) std::this_thread::yield();
            long n = 0;
            for (int key = t * 997; !stop; ++key) {
                path.oneRow(1 + key % workloads::kLookupRows);
                ++n;
            }
            ops += n;
        });
    while (ready < threads) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto t0 = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& w : workers) w.join();
    return double(ops) / std::chrono::duration<double>(Clock::now() - t0).count();
}

// The CPUs of the list "a,b", one string each.
std::vector<std::string> splitCpus(const std::string& cores) {
    std::vector<std::string> out;
    std::stringstream ss(cores);
    for (std::string part; std::getline(ss, part, ',');)
        if (part.find_first_of("0123456789") != std::string::npos) out.push_back(std::to_string(std::stoi(part)));
    return out;
}

// The CPUs of this machine that are not in the list "a,b".
std::string otherCpus(const std::string& cores) {
    const std::vector<std::string> taken = splitCpus(cores);
    std::string out;
    for (int c = 0; c < int(std::thread::hardware_concurrency()); ++c) {
        if (std::find(taken.begin(), taken.end(), std::to_string(c)) != taken.end()) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(c);
    }
    return out;
}

bool row(const char* name, double client, double direct, const char* unit, double target, bool lowerIsBetter) {
    const double ratio = direct > 0 ? client / direct : 0;
    const bool ok = lowerIsBetter ? ratio <= target : ratio >= target;
    std::printf("%-34s %10.3f %10.3f %-5s %6.2fx   %s %.1fx  %s\n", name, client, direct, unit, ratio,
                lowerIsBetter ? "<=" : ">=", target, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false, pin = true;
    double seconds = 4;
    std::string cores = "0,1";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--quick")) quick = true;
        else if (!std::strcmp(argv[i], "--no-pin")) pin = false;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--cores") && i + 1 < argc) cores = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--quick] [--seconds N] [--cores a,b] [--no-pin]\n", argv[0]);
            return 2;
        }
    }
    if (quick) seconds = 1;
    try {
        BenchStack stack;
        // The client reads whether to speak TLS, and the CA to verify with, from the
        // installation settings: the stack's own (unless others are named).
        ::setenv("ORVANTIK_INI", stack.value("ORV_CLIENT_INI").c_str(), 0);
        const std::string member = stack.conninfo("orvmember");
        workloads::createTables(member);
        // Everything is measured on a member server of its own, pinned with PostgreSQL to two
        // cores (--cores) while this program runs on the others: a small server host, and a
        // machine busy with other work disturbs both paths alike. Without pinning the server
        // takes its defaults for this machine.
        const pid_t postmaster = stack.postmasterPid();
        const std::string clientCores = otherCpus(cores);
        const bool pinned = pin && !clientCores.empty() && pinTo(postmaster, cores) && pinTo(0, clientCores);
        Pair one, wide, wideText, photo, tput;
        {
            ExtraMemberServer server(stack, pinned ? cores : std::string());
            const int port = server.port();
            workloads::ClientPath::login(port);
            workloads::ClientPath client(port);
            workloads::DirectPath direct(member); // its backend forks from the pinned postmaster
            if (client.oneRow(7) != direct.oneRow(7) || client.wide() != direct.wide() ||
                client.photo(3) != direct.photo(3) || client.wideAsStrings() != direct.wideAsStrings()) {
                std::fprintf(stderr, "the two paths disagree about the data\n");
                return 1;
            }
            const int n = quick ? 100 : 1000;
            // Rounds, each on fresh connections. Where a round's server session and libpq backend
            // run moves its figures on this VM (its cores do not run at one speed), so each round
            // has a lane per core: a client session on each of the server's two event loops (it
            // hands new connections out in turn) and a libpq backend kept on each core; the
            // blocks go round the lanes. The round with the middle ratio is the one reported.
            const int rounds = quick ? 1 : 3;
            const std::vector<std::string> laneCores = pinned ? splitCpus(cores) : std::vector<std::string>{""};
            std::vector<Pair> ones, wides, wideTexts, photos;
            for (int round = 0; round < rounds; ++round) {
                std::vector<Lane> lanes;
                for (const std::string& core : laneCores) {
                    lanes.push_back({std::make_unique<workloads::ClientPath>(port),
                                     std::make_unique<workloads::DirectPath>(member)});
                    if (!core.empty()) pinTo(lanes.back().direct->backendPid(), core);
                }
                using workloads::ClientPath, workloads::DirectPath;
                auto key = [](int i) { return 1 + i * 7 % workloads::kLookupRows; };
                ones.push_back(latency(
                    n * 2, lanes, [&](ClientPath& c, int i) { c.oneRow(key(i)); },
                    [&](DirectPath& d, int i) { d.oneRow(key(i)); }));
                wides.push_back(latency(
                    n / 5, lanes, [](ClientPath& c, int) { c.wide(); }, [](DirectPath& d, int) { d.wide(); }));
                wideTexts.push_back(latency(
                    n / 10, lanes, [](ClientPath& c, int) { c.wideAsStrings(); },
                    [](DirectPath& d, int) { d.wideAsStrings(); }));
                photos.push_back(latency(
                    n / 2, lanes, [](ClientPath& c, int i) { c.photo(1 + i % workloads::kPhotos); },
                    [](DirectPath& d, int i) { d.photo(1 + i % workloads::kPhotos); }));
            }
            one = middleRound(ones);
            wide = middleRound(wides);
            wideText = middleRound(wideTexts);
            photo = middleRound(photos);
            // In turns, so a slower second of the machine falls on both paths alike.
            const int turns = quick ? 2 : 8;
            for (int turn = 0; turn < turns; ++turn) {
                tput.client += throughput<workloads::ClientPath>(4, seconds / turns, [port] { return workloads::ClientPath(port); });
                tput.direct += throughput<workloads::DirectPath>(4, seconds / turns, [&] { return workloads::DirectPath(member); });
            }
            tput.client /= turns;
            tput.direct /= turns;
        }
        if (pinned) {
            pinTo(postmaster, allCpus());
            pinTo(0, allCpus());
        }
        workloads::dropTables(member);

        std::printf("\nclient data layer (orvantik-server + HTTP + TClientDataSet) against libpq, loopback, %s\n",
                    stack.tls() ? "both over TLS (libpq sslmode=require)" : "both plain");
        std::printf("%-34s %10s %10s %-5s %7s   %s\n", "", "client", "libpq", "", "ratio", "target");
        bool ok = true;
        ok &= row("one-row lookup, median", one.client, one.direct, "ms", 1.5, true);
        ok &= row("1,000 x 30 select, median", wide.client, wide.direct, "ms", 2.0, true);
        row("  the same, every value as QString", wideText.client, wideText.direct, "ms", 2.0, true);
        ok &= row("50 KB photo row, median", photo.client, photo.direct, "ms", 2.0, true);
        ok &= row("4 clients, one-row lookups", tput.client, tput.direct, "op/s", 0.6, false);
        std::printf("(server and PostgreSQL %s)\n",
                    pinned ? ("pinned to cores " + cores + ", clients on the others").c_str() : "not pinned");
        std::printf("%s\n", ok ? "all targets met" : "a target was missed");
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvantik-databench: %s\n", e.what());
        return 1;
    }
}

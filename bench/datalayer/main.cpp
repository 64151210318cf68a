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
#include <cstring>
#include <functional>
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

// Alternating blocks, so a machine busy with something else hurts both paths alike.
Pair latency(int iterations, const std::function<long(int)>& client, const std::function<long(int)>& direct) {
    for (int i = 0; i < std::max(5, iterations / 10); ++i) {
        client(i);
        direct(i);
    }
    std::vector<double> c, d;
    const int block = 10;
    for (int done = 0; done < iterations; done += block) {
        for (int i = done; i < done + block; ++i) {
            const auto t0 = Clock::now();
            client(i);
            c.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        for (int i = done; i < done + block; ++i) {
            const auto t0 = Clock::now();
            direct(i);
            d.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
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

// The CPUs of this machine that are not in the list "a,b".
std::string otherCpus(const std::string& cores) {
    std::vector<int> taken;
    for (size_t p = 0; p < cores.size();) {
        taken.push_back(std::atoi(cores.c_str() + p));
        const size_t comma = cores.find(',', p);
        p = comma == std::string::npos ? cores.size() : comma + 1;
    }
    std::string out;
    for (int c = 0; c < int(std::thread::hardware_concurrency()); ++c) {
        if (std::find(taken.begin(), taken.end(), c) != taken.end()) continue;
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
            workloads::ClientPath client(port);
            workloads::DirectPath direct(member); // its backend forks from the pinned postmaster
            if (client.oneRow(7) != direct.oneRow(7) || client.wide() != direct.wide() ||
                client.photo(3) != direct.photo(3) || client.wideAsStrings() != direct.wideAsStrings()) {
                std::fprintf(stderr, "the two paths disagree about the data\n");
                return 1;
            }
            const int n = quick ? 100 : 1000;
            // Rounds, each on fresh connections: where the scheduler happens to place a server
            // thread and the database backends on this VM moves a whole round's figures; the
            // round with the middle ratio is the one reported.
            const int rounds = quick ? 1 : 3;
            std::vector<Pair> ones, wides, wideTexts, photos;
            for (int round = 0; round < rounds; ++round) {
                workloads::ClientPath c(port);
                workloads::DirectPath d(member);
                ones.push_back(latency(
                    n * 2, [&](int i) { return c.oneRow(1 + i * 7 % workloads::kLookupRows); },
                    [&](int i) { return d.oneRow(1 + i * 7 % workloads::kLookupRows); }));
                wides.push_back(latency(n / 5, [&](int) { return c.wide(); }, [&](int) { return d.wide(); }));
                wideTexts.push_back(
                    latency(n / 10, [&](int) { return c.wideAsStrings(); }, [&](int) { return d.wideAsStrings(); }));
                photos.push_back(latency(
                    n / 2, [&](int i) { return c.photo(1 + i % workloads::kPhotos); },
                    [&](int i) { return d.photo(1 + i % workloads::kPhotos); }));
            }
            one = middleRound(ones);
            wide = middleRound(wides);
            wideText = middleRound(wideTexts);
            photo = middleRound(photos);
            for (int round = 0; round < 2; ++round) { // twice each, alternating
                tput.client += throughput<workloads::ClientPath>(4, seconds / 2, [port] { return workloads::ClientPath(port); });
                tput.direct += throughput<workloads::DirectPath>(4, seconds / 2, [&] { return workloads::DirectPath(member); });
            }
            tput.client /= 2;
            tput.direct /= 2;
        }
        if (pinned) {
            pinTo(postmaster, allCpus());
            pinTo(0, allCpus());
        }
        workloads::dropTables(member);

        std::printf("\nclient data layer (orvantik-server + HTTP + TClientDataSet) against libpq, loopback\n");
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

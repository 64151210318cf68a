/*
 * Records what the client's provider connections send, replays it through libpq to time the same
 * statements without the client and server, and reads the process's memory and elapsed time. A
 * Recorder must be alive across the screen action for its list to fill; replay or replayEach then
 * sends that list, each statement going through run.
 */
#include "replay.h"

#include "providerconnection.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>

Recorder::Recorder() {
    // The hook is a single static slot, so a newer Recorder replaces an older one's, and any
    // Recorder's destruction clears it. Requests on the connection named sckiBase are marked
    // central.
    TDSProviderConnection::onRequest = [this](const TDSProviderConnection& c, const QString& op, const QString&,
                                              const QString& text) {
        m_requests.push_back({c.Name() == QLatin1String("sckiBase"), op, text});
    };
}

Recorder::~Recorder() { TDSProviderConnection::onRequest = nullptr; }

void run(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(error + " in: " + sql.substr(0, 300));
    }
    size_t bytes = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (!PQgetisnull(r, i, j)) bytes += std::char_traits<char>::length(PQgetvalue(r, i, j));
    PQclear(r);
    // kept, so the reading is not optimised away
    static volatile size_t read;
    read = read + bytes;
}

namespace {

// false for a request that cannot be replayed
bool replayOne(PGconn* member, PGconn* central, const Request& q) {
    PGconn* c = q.central ? central : member;
    // A server-date request has no SQL of its own, so localtimestamp is read on its connection
    // instead.
    if (q.op == QLatin1String("serverdate")) run(c, "select localtimestamp");
    else if (q.op == QLatin1String("open")) run(c, q.text.toStdString());
    else if (q.op == QLatin1String("execute")) run(c, "begin;\n" + q.text.toStdString() + ";\ncommit");
    else return false;
    return true;
}

} // namespace

double replay(PGconn* member, PGconn* central, const std::vector<Request>& requests, int* applies) {
    int notReplayed = 0;
    const double t = seconds([&] {
        for (const Request& q : requests)
            if (!replayOne(member, central, q)) ++notReplayed;
    });
    if (applies) *applies = notReplayed;
    return t;
}

std::vector<double> replayEach(PGconn* member, PGconn* central, const std::vector<Request>& requests) {
    std::vector<double> out;
    for (const Request& q : requests) {
        bool done = false;
        const double t = seconds([&] { done = replayOne(member, central, q); });
        out.push_back(done ? t : 0);
    }
    return out;
}

namespace {

double statusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

} // namespace

// Writing 5 to clear_refs makes Linux reset VmHWM to the current resident size, so peakMb covers
// only what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMb() { return statusMb("VmHWM:"); }
double residentMb() { return statusMb("VmRSS:"); }

double seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For an even count the upper middle is taken: {4,1,3,2} sorts to {1,2,3,4} and gives 3. Empty
    // gives 0.
    return v.empty() ? 0 : v[v.size() / 2];
}

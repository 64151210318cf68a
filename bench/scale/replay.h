// What a screen sent, caught at the client's provider connections, sent again straight through
// libpq: the baseline of a screen's command is the same statements without the client and the
// application server. Also the process's peak memory.
#pragma once

#include <libpq-fe.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

struct Request {
    bool central = false; // sent to the central server (sckiBase), else the member's
    QString op, text;     // "open", "execute", "apply", "serverdate"; the SQL
};

// Catches the requests of the client's provider connections while it lives.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};

// Sends the requests through the two connections in order, each read to its last value as the
// client reads them; one text of several statements is one transaction, as on the server.
// Returns the seconds taken; throws on an error. Apply requests cannot be replayed: counted.
double replay(PGconn* member, PGconn* central, const std::vector<Request>& requests, int* applies = nullptr);
// The same, with the seconds of each request (0 for one not replayed).
std::vector<double> replayEach(PGconn* member, PGconn* central, const std::vector<Request>& requests);

// Runs one statement and reads every value; throws on an error.
void run(PGconn* c, const std::string& sql);

// The peak resident memory since the last resetPeak(), in MB (Linux; 0 elsewhere).
void resetPeak();
double peakMb();
double residentMb();

double seconds(const std::function<void()>& f);
double median(std::vector<double> v);

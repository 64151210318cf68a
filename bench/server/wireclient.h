// A lean blocking HTTP/1.1 keep-alive client for the benchmark and the load driver: plain
// sockets, so the figures measure the server and not the client.
#pragma once

#include <string>

struct WireResponse {
    int status = 0;
    std::string body;
};

class WireClient {
public:
    explicit WireClient(int port) : port_(port) {}
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;
    // Throws std::runtime_error when the connection fails; the next call reconnects.
    WireResponse post(const std::string& path, const std::string& body);
    WireResponse open(const std::string& provider, const std::string& sql);
    WireResponse execute(const std::string& provider, const std::string& sql);
    void close();
    // Logs in on the member server at port as the fixture's FIXA at B01; every WireClient of the
    // process sends the token from then on. Throws when refused.
    static void loginFixture(int port);

private:
    void connect();
    int port_;
    int fd_ = -1;
    std::string in_; // bytes read past the last response
};

std::string jsonSqlRequest(const std::string& provider, const std::string& sql);

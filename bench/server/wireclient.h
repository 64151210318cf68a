// A lean blocking HTTP/1.1 keep-alive client for the benchmark and the load driver: plain
// sockets (OpenSSL straight on the socket for TLS), so the figures measure the server and not
// the client.
#pragma once

#include <string>

typedef struct ssl_st SSL;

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
    // Every WireClient of the process connects over TLS from now on, verifying the server's
    // certificate against caFile for 127.0.0.1. Throws when the file cannot be read.
    static void useTls(const std::string& caFile);

private:
    void connect();
    long sendSome(const char* p, size_t n);
    long receiveSome(char* p, size_t n);
    int port_;
    int fd_ = -1;
    SSL* ssl_ = nullptr;
    std::string in_; // bytes read past the last response
};

std::string jsonSqlRequest(const std::string& provider, const std::string& sql);

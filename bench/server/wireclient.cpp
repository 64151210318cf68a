#include "wireclient.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

WireClient::~WireClient() { close(); }

void WireClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    in_.clear();
}

void WireClient::connect() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close();
        throw std::runtime_error(std::string("connect: ") + std::strerror(errno));
    }
}

namespace {

std::string& authorizationLine() {
    static std::string line;
    return line;
}

} // namespace

void WireClient::loginFixture(int port) {
    authorizationLine().clear();
    WireClient w(port);
    const WireResponse r = w.post("/datasnap/login", R"({"member":"FIXA","branch":"B01","password":"pw01"})");
    rapidjson::Document d;
    d.Parse(r.body.c_str(), r.body.size());
    if (r.status != 200 || d.HasParseError() || !d.IsObject() || !d.HasMember("token") || !d["token"].IsString())
        throw std::runtime_error("login refused: " + std::to_string(r.status) + " " + r.body);
    authorizationLine() = std::string("Authorization: Bearer ") + d["token"].GetString() + "\r\n";
}

WireResponse WireClient::post(const std::string& path, const std::string& body) {
    if (fd_ < 0) connect();
    std::string req = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                      authorizationLine() + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (size_t done = 0; done < req.size();) {
        ssize_t n = ::send(fd_, req.data() + done, req.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            close();
            throw std::runtime_error("send failed");
        }
        done += static_cast<size_t>(n);
    }
    char buf[65536];
    auto fill = [&] {
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            close();
            throw std::runtime_error("connection closed by the server");
        }
        in_.append(buf, static_cast<size_t>(n));
    };
    size_t headEnd;
    while ((headEnd = in_.find("\r\n\r\n")) == std::string::npos) fill();
    WireResponse r;
    r.status = std::atoi(in_.c_str() + 9);
    size_t cl = in_.find("Content-Length: ");
    if (cl == std::string::npos || cl > headEnd) cl = in_.find("content-length: ");
    size_t length = cl < headEnd ? std::strtoul(in_.c_str() + cl + 16, nullptr, 10) : 0;
    bool closing = in_.find("Connection: close") < headEnd;
    size_t total = headEnd + 4 + length;
    if (in_.capacity() < total) in_.reserve(total);
    while (in_.size() < total) fill();
    r.body.assign(in_, headEnd + 4, length);
    in_.erase(0, total);
    if (closing) close();
    return r;
}

WireResponse WireClient::open(const std::string& provider, const std::string& sql) {
    return post("/datasnap/open", jsonSqlRequest(provider, sql));
}

WireResponse WireClient::execute(const std::string& provider, const std::string& sql) {
    return post("/datasnap/execute", jsonSqlRequest(provider, sql));
}

std::string jsonSqlRequest(const std::string& provider, const std::string& sql) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    w.Key("provider");
    w.String(provider.c_str(), static_cast<rapidjson::SizeType>(provider.size()));
    w.Key("sql");
    w.String(sql.c_str(), static_cast<rapidjson::SizeType>(sql.size()));
    w.EndObject();
    return std::string(b.GetString(), b.GetSize());
}

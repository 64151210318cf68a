// A loopback peer that answers HTTP requests as a test scripts it, to drive the client through
// what a real server does only now and then: closing an idle keep-alive connection, chunked
// bodies, closing in the middle of an answer, not answering at all.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class ScriptedPeer {
public:
    struct Reply {
        std::string bytes;          // written as they are
        bool closeAfter = false;    // close the connection after writing
        bool hang = false;          // write nothing and keep the connection open
    };
    // Called per request with its number (from 0) and its raw text (head and body).
    using Script = std::function<Reply(int index, const std::string& request)>;

    explicit ScriptedPeer(Script script);
    ~ScriptedPeer();

    int port() const { return m_port; }
    int accepted() const { return m_accepted; }
    int requests() const { return m_requests; }

    static std::string ok(const std::string& body);

private:
    void run();
    void serve(int fd);

    Script m_script;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<int> m_accepted{0}, m_requests{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

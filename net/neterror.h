// The failure of a transport call: the server could not be reached, refused the secured link, or
// the link broke mid-call. Its text names the host, the port and the real reason.
#pragma once

#include <QString>
#include <exception>
#include <string>

class ENetError : public std::exception {
public:
    explicit ENetError(const QString& message) : m_message(message), m_utf8(message.toStdString()) {}
    const char* what() const noexcept override { return m_utf8.c_str(); }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    std::string m_utf8;
};

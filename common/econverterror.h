// A text that does not convert to a number or a date. The message is what the user sees in the
// message box, so it names the offending text.
#pragma once

#include <QString>
#include <exception>
#include <string>

class EConvertError : public std::exception {
public:
    explicit EConvertError(const QString& message);

    const char* what() const noexcept override { return m_utf8.c_str(); }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    std::string m_utf8;
};

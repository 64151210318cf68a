// A file that could not be written (a spreadsheet export, for one). The message names the file
// and the reason and is shown to the user as it is.
#pragma once

#include <QString>
#include <exception>
#include <string>

class EFCreateError : public std::exception {
public:
    explicit EFCreateError(const QString& message);

    const char* what() const noexcept override { return m_utf8.c_str(); }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    std::string m_utf8;
};

// The one exception type of the client's data layer. Its text is what the user sees in the
// message box: a server's database error arrives as PostgreSQL's own message, a connection
// failure names the host, the port and the reason.
#pragma once

#include <QString>
#include <exception>
#include <string>

class EOrvError : public std::exception {
public:
    enum Kind {
        General,     // local misuse: closed dataset, wrong state, bad value
        Connection,  // the server could not be reached or the link broke mid-call
        Server,      // the server answered with an error status
        FieldNotFound
    };

    explicit EOrvError(const QString& message, Kind kind = General, int httpStatus = 0,
                       const QString& sqlState = QString());

    const char* what() const noexcept override { return m_utf8.c_str(); }
    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // HTTP status of a server error (0 when none was received).
    int httpStatus() const { return m_status; }
    // PostgreSQL's SQLSTATE of a database error ("" otherwise).
    const QString& sqlState() const { return m_sqlState; }

private:
    QString m_message;
    std::string m_utf8;
    Kind m_kind;
    int m_status;
    QString m_sqlState;
};

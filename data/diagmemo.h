// The hidden diagnostic text into which screens copy the SQL they are about to send. It is
// never shown; a support person can read it from a debugger or a test.
#pragma once

#include <QStringList>

#include <initializer_list>

class TDiagMemo {
public:
    QStringList Lines;

    QString Text() const { return Lines.join(QLatin1Char('\n')); }
    void setText(const QString& text) { Lines = text.split(QLatin1Char('\n')); }
    // The same, with every literal of the given passwords (as typed, or trimmed) masked: a
    // statement that writes a password never leaves it readable here.
    void setTextHiding(const QString& text, std::initializer_list<QString> passwords);
    void Clear() { Lines.clear(); }
    void Add(const QString& line) { Lines << line; }
};

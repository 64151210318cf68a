// The text a person sees for a failed action: a Korean sentence saying what went wrong and what
// to do, followed by the underlying message (the server's or the database's own words), which
// helps support but is often English.
#pragma once

#include <QString>
#include <exception>

// The sentence alone, chosen by the error's kind, HTTP status and SQLSTATE; an exception that is
// no EOrvError is a value the program could not take.
QString fsErrorSentence(const std::exception& e);
// The sentence, a blank line and the underlying message (left out when it says nothing more).
QString fsErrorText(const std::exception& e);

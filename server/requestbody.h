// The usual request body read by hand: {"provider":"...","sql":"..."}. A general JSON parser
// costs more than the rest of a small request's handling; anything else still goes to RapidJSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FlatRequestBody {
    // The first member of each name, unescaped; nullopt when the body has none.
    std::optional<std::string> provider, sql;
};

// Reads a body that is one object whose members are all strings, with only the one-character
// escapes (\" \\ \/ \b \f \n \r \t) and no control characters: what the client sends. false for
// anything else (other values, \u escapes, malformed JSON): nothing is decided then, and the
// caller parses the body as it always did, which also words the error of a malformed one.
bool readFlatRequestBody(std::string_view body, FlatRequestBody& out);

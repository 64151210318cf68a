// Request bodies: the usual one read by hand, {"provider":"...","sql":"..."} (a general JSON
// parser costs more than the rest of a small request's handling); anything else with RapidJSON,
// parsed in place.
#pragma once

#include <rapidjson/document.h>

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

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);
// Whether text is visible ASCII only, so that it may be quoted back in an error.
bool isPrintableAscii(std::string_view text);
// Leaves room after the body's end for RapidJSON's 16-byte SIMD reads of an in-place parse
// (they stay within an aligned block, but that block may reach past the string's allocation).
void padForInPlaceParse(std::string& body);
constexpr size_t kInPlaceParsePadding = 16;

// A request body parsed in place (its strings stay where they lie, unescaped). A usual request
// parses into a block of its own rather than a fresh 64 KB one from the heap (freeing one that
// size makes the allocator tidy up on every request).
struct BodyDocument {
    char firstBlock[4096];
    rapidjson::MemoryPoolAllocator<> values{firstBlock, sizeof firstBlock};
    rapidjson::Document doc{&values};

    // Parses body and reads its provider; why not (for a 400) when it is not a JSON object
    // naming one.
    std::optional<std::string> parse(std::string& body, std::string& provider);
};

// An open or execute request: its provider and statement text.
struct Call {
    std::string provider;
    std::optional<std::string> sql; // when "sql" is a string
    bool sqlNotString = false;
};

// Reads the body of an open or execute request: the usual form by hand, anything else with
// RapidJSON. Why not (for a 400) for a body without a provider.
std::optional<std::string> readCall(std::string& body, Call& call);

#include "transaction.h"

#include "asciicase.h"

#include <cctype>

namespace {

bool wordAt(const std::string& s, size_t pos, const char* word) {
    size_t n = std::char_traits<char>::length(word);
    if (pos + n > s.size() || !equalsNoCase(std::string_view(s).substr(pos, n), word)) return false;
    return pos + n == s.size() || !(std::isalnum(static_cast<unsigned char>(s[pos + n])) || s[pos + n] == '_');
}

// Whether the text names set_config, in any case. Found through its underscore, which a byte
// search finds at once, instead of trying the word at every position of the text.
bool namesSetConfig(std::string_view s) {
    constexpr std::string_view word = "set_config";
    constexpr size_t at = word.find('_');
    for (size_t i = s.find('_', at); i != std::string_view::npos; i = s.find('_', i + 1))
        if (equalsNoCase(s.substr(i - at, word.size()), word)) return true;
    return false;
}

} // namespace

bool mayChangeSession(const std::string& sql) {
    // Statement starts: the beginning and after each semicolon (one inside a literal only
    // causes a needless reset).
    for (size_t pos = 0; pos < sql.size();) {
        while (pos < sql.size() && std::isspace(static_cast<unsigned char>(sql[pos]))) ++pos;
        for (const char* w : {"set", "reset", "listen", "prepare", "declare", "create temp", "create temporary"})
            if (wordAt(sql, pos, w)) return true;
        pos = sql.find(';', pos);
        if (pos == std::string::npos) break;
        ++pos;
    }
    return namesSetConfig(sql);
}

const char* closingStatement(PgConnection& c, const std::string& sql, const PgOutcome& out, bool failed) {
    if (out.broken) return nullptr;
    // The reset itself waits until the answer is on its way (the pool does it on return).
    if (mayChangeSession(sql)) c.wantReset();
    const auto status = c.transactionStatus();
    if (failed && status != PQTRANS_IDLE) return "rollback";
    // The text opened a transaction and left it open: the client relies on its change being
    // stored once the call returns.
    if (!failed && status == PQTRANS_INTRANS) return "commit";
    return nullptr;
}

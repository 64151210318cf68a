/*
 * A hand-written lexer for PostgreSQL text, and a single pass over its tokens that proves a text
 * harmless or returns false. The lexer skips blanks and nested comments and reads quoted strings,
 * quoted names and dollar-quoted bodies whole. It refuses anything it cannot read to the end, such
 * as an unclosed quote or a parameter like $1. leavesNoSessionState tracks a few flags across
 * tokens: the start of each statement, whether the last token was a name that could be called, a
 * "::" cast, and a "schema." qualifier. Each "(" must follow a listed built-in, a listed keyword,
 * a type after a cast, or no name at all.
 */
#include "statelesstext.h"

#include "asciicase.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Sorted: looked up by binary search.
constexpr std::string_view kPlainFunctions[] = {
    "abs", "age", "array_agg", "array_length", "array_lower", "array_position", "array_to_string",
    "array_upper", "ascii", "avg", "bit_length", "bool_and", "bool_or", "btrim", "cardinality", "ceil",
    "ceiling", "char_length", "character_length", "chr", "clock_timestamp", "concat", "concat_ws",
    "count", "cume_dist", "date_part", "date_trunc", "decode", "dense_rank", "div", "encode", "every",
    "exp", "first_value", "floor", "format", "generate_series", "greatest", "initcap", "isfinite",
    "json_agg", "json_build_array", "json_build_object", "json_object_agg", "jsonb_agg",
    "jsonb_build_array", "jsonb_build_object", "jsonb_object_agg", "justify_days", "justify_hours",
    "lag", "last_value", "lead", "least", "left", "length", "ln", "localtime", "localtimestamp", "log",
    "lower", "lpad", "ltrim", "make_date", "make_interval", "make_time", "make_timestamp", "max", "md5",
    "min", "mod", "now", "nth_value", "ntile", "nullif", "octet_length", "overlay", "percent_rank",
    "position", "power", "quote_ident", "quote_literal", "quote_nullable", "rank", "regexp_match",
    "regexp_matches", "regexp_replace", "regexp_split_to_array", "repeat", "replace", "reverse",
    "right", "round", "row_number", "row_to_json", "rpad", "rtrim", "sign", "split_part", "sqrt",
    "starts_with", "statement_timestamp", "string_agg", "string_to_array", "strpos", "substr",
    "substring", "sum", "timeofday", "to_char", "to_date", "to_json", "to_jsonb", "to_number",
    "to_timestamp", "translate", "trim", "trunc", "unnest", "upper", "width_bucket",
};

// Words that take parentheses without being a call, and type names with a size.
constexpr std::string_view kParenWords[] = {
    "all", "and", "any", "array", "as", "between", "bigint", "bit", "by", "case", "cast", "char",
    "character", "coalesce", "date", "decimal", "distinct", "else", "except", "exists", "extract",
    "filter", "float", "from", "group", "having", "ilike", "in", "int", "integer", "intersect",
    "interval", "is", "join", "lateral", "like", "limit", "not", "numeric", "offset", "on", "or",
    "order", "over", "partition", "row", "select", "similar", "some", "text", "then", "time",
    "timestamp", "union", "using", "values", "varchar", "varying", "when", "where", "with", "within",
};

// Strict order, so a duplicate fails as well; the static_assert turns a mis-sorted edit into a
// compile error, since binary_search needs sorted input.
constexpr bool sorted(auto const& a) {
    for (size_t i = 1; i < std::size(a); ++i)
        if (!(a[i - 1] < a[i])) return false;
    return true;
}
static_assert(sorted(kPlainFunctions) && sorted(kParenWords));

// The lists are in lower case, so the caller must pass a lowered name, as the lexer's Word tokens
// are.
bool listed(const auto& list, std::string_view lowerName) {
    return std::binary_search(std::begin(list), std::end(list), lowerName);
}

// Bytes from 0x80 up count as letters, so a UTF-8 name reads as one word.
bool identStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool identChar(unsigned char c) { return identStart(c) || (c >= '0' && c <= '9') || c == '$'; }

class Lexer {
public:
    // The lexer keeps a view, so the text must outlive it.
    explicit Lexer(std::string_view s) : s_(s) {}

    enum class Tok { End, Word, QuotedName, Literal, Semicolon, Open, Other, Bad };

    // The next token; word holds a Word in lower case.
    Tok next(std::string& word) {
        if (!skipBlank()) return Tok::Bad;
        if (i_ >= s_.size()) return Tok::End;
        const unsigned char c = static_cast<unsigned char>(s_[i_]);
        if (identStart(c)) {
            size_t b = i_;
            while (i_ < s_.size() && identChar(static_cast<unsigned char>(s_[i_]))) ++i_;
            word.assign(s_.substr(b, i_ - b));
            // Lowered so that the list lookups and keyword checks ignore case.
            std::transform(word.begin(), word.end(), word.begin(), [](char ch) { return asciiLower(ch); });
            // String constants with a prefix: E'...' reads backslashes; U&'...' is not read here.
            if (i_ < s_.size() && s_[i_] == '\'') {
                // E'a\'b' reads as one literal because the backslash skips the quote after it; N,
                // B and X prefixes read like plain strings.
                if (word == "e") return quoted('\'', true) ? Tok::Literal : Tok::Bad;
                if (word == "n" || word == "b" || word == "x") return quoted('\'', false) ? Tok::Literal : Tok::Bad;
            }
            // A word followed directly by & is refused, which covers U&'...' and U&"..." without
            // reading their escapes.
            if (i_ < s_.size() && s_[i_] == '&') return Tok::Bad;
            return Tok::Word;
        }
        if (c == '\'') return quoted('\'', false) ? Tok::Literal : Tok::Bad;
        if (c == '"') return quoted('"', false) ? Tok::QuotedName : Tok::Bad;
        if (c == '$') return dollar() ? Tok::Literal : Tok::Bad;
        ++i_;
        // Kept so the caller can tell ':' and '.' apart among Other tokens.
        last_ = static_cast<char>(c);
        if (c == ';') return Tok::Semicolon;
        if (c == '(') return Tok::Open;
        return Tok::Other;
    }

private:
    // Blanks and comments (block comments nest); false for one that does not end.
    bool skipBlank() {
        for (;;) {
            while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\f'))
                ++i_;
            if (s_.substr(i_, 2) == "--") {
                // The newline itself is left for the blank skipping on the next turn.
                i_ = s_.find('\n', i_);
                if (i_ == std::string_view::npos) i_ = s_.size();
            } else if (s_.substr(i_, 2) == "/*") {
                int depth = 0;
                do {
                    if (s_.substr(i_, 2) == "/*") ++depth, i_ += 2;
                    else if (s_.substr(i_, 2) == "*/") --depth, i_ += 2;
                    else if (i_ < s_.size()) ++i_;
                    else return false;
                } while (depth > 0);
            } else {
                return true;
            }
        }
    }
    // A quoted string or name at i_ (its opening quote); doubled quotes stay inside.
    bool quoted(char q, bool backslashes) {
        for (++i_; i_ < s_.size(); ++i_) {
            if (backslashes && s_[i_] == '\\') {
                ++i_;
            } else if (s_[i_] == q) {
                // In 'it''s' the doubled quote is skipped as one character, and the string ends at
                // the last quote with i_ just past it.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == q) ++i_;
                else return ++i_, true;
            }
        }
        return false;
    }
    // $tag$...$tag$; a $ that opens none (a parameter) is refused.
    bool dollar() {
        size_t e = i_ + 1;
        while (e < s_.size() && s_[e] != '$' && identChar(static_cast<unsigned char>(s_[e])) && s_[e] != '$') ++e;
        if (e >= s_.size() || s_[e] != '$') return false;
        const std::string_view tag = s_.substr(i_, e + 1 - i_);
        // $fn$ opens a body, while a tag beginning with a digit, such as $1$, is refused like a
        // parameter; $$ is allowed.
        if (tag.size() > 2 && tag[1] >= '0' && tag[1] <= '9') return false;
        // The body is found by searching for the same tag verbatim, and nothing inside it is
        // lexed.
        const size_t close = s_.find(tag, e + 1);
        if (close == std::string_view::npos) return false;
        i_ = close + tag.size();
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    char last_ = 0;

public:
    char last() const { return last_; } // the character of the last Other token
};

} // namespace

bool leavesNoSessionState(std::string_view sql) {
    Lexer lex(sql);
    std::string word, prev;
    // Because any turns true only at a word, text that is empty, blank, only comments or only ";;"
    // returns false.
    bool startOfStatement = true, prevWord = false, afterCast = false, prevColon = false, any = false;
    bool afterDot = false, qualified = false; // a name after "schema.": its function is not the built-in
    for (;;) {
        const Lexer::Tok t = lex.next(word);
        const bool colon = t == Lexer::Tok::Other && lex.last() == ':';
        // "::" (two colons in a row): the next word is a type.
        if (colon && prevColon) afterCast = true;
        prevColon = colon && !prevColon;
        switch (t) {
        case Lexer::Tok::End: return any;
        case Lexer::Tok::Bad: return false;
        case Lexer::Tok::Semicolon:
            startOfStatement = true;
            prevWord = false;
            continue;
        case Lexer::Tok::Word:
            // The first word of each statement decides: "show ..." or "set ..." fails here, while
            // a statement opening with "(", a literal or a symbol fails in its own case below.
            if (startOfStatement && word != "select" && word != "with" && word != "values") return false;
            // Checked for every word, so even an unquoted column named update refuses the text.
            if (word == "into" || word == "insert" || word == "update" || word == "delete" || word == "merge")
                return false;
            startOfStatement = false;
            any = true;
            // A name after "::" is a type, which may take a size.
            prevWord = !afterCast;
            afterCast = false;
            // Makes "pg_catalog.count(" fail even though count is listed, since a qualified name
            // need not be the built-in.
            qualified = afterDot;
            afterDot = false;
            prev = word;
            continue;
        case Lexer::Tok::Open:
            if (startOfStatement) return false; // (select ...) and the like: not worth proving
            // "count(" and "numeric(" pass, "set_config(" fails; a "(" after a literal, another
            // "(" or an operator leaves prevWord false and passes, as in "1 + (2)".
            if (prevWord && (qualified || (!listed(kPlainFunctions, prev) && !listed(kParenWords, prev)))) return false;
            prevWord = afterCast = false;
            continue;
        case Lexer::Tok::QuotedName:
            // "name"( would be a call by a quoted name: refused below at the parenthesis.
            if (startOfStatement) return false;
            prevWord = true;
            prev.assign(1, '"');
            afterCast = false;
            continue;
        case Lexer::Tok::Literal:
        case Lexer::Tok::Other:
            if (startOfStatement) return false;
            // Anything other than a colon between "::" and a word ends the cast.
            if (!colon) afterCast = false;
            afterDot = t == Lexer::Tok::Other && lex.last() == '.';
            prevWord = false;
            continue;
        }
    }
}

// Case-insensitive comparisons for protocol words and SQL keywords: ASCII only, which is all
// they ever are (and what a locale-dependent tolower must not change).
#pragma once

#include <string_view>

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether text equals lowerWord (given in lower case) but for the case of its letters.
inline bool equalsNoCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (asciiLower(text[i]) != lowerWord[i]) return false;
    return true;
}

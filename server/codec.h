// Byte codecs of the wire format: bytea travels as base64; PostgreSQL prints it as \x hex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

void base64Append(std::string& out, std::string_view bytes);
// Standard alphabet with padding; blanks and line breaks are skipped. nullopt when malformed.
std::optional<std::string> base64Decode(std::string_view text);
// PostgreSQL's hex output ("\x0a1b...") appended to out as base64, without an intermediate copy
// per byte. False, and out as it was, when the text is not hex output (e.g. the legacy escape
// format).
bool byteaHexAppendBase64(std::string& out, std::string_view text);

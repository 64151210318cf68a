// Version texts are decimal numbers ("1.25"). Blanks, "#", ",", Latin letters and brackets are
// dropped before reading, as the client does; an empty text is 0.
#pragma once

#include <QString>

#include <optional>

// The number, or nothing when the rest is not a decimal number.
std::optional<double> foVersionNumber(const QString& text);

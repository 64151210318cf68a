// How the pay screens report a failed query, save or export.
#pragma once

#include <exception>

// A Korean sentence with the underlying message (fsErrorText). Drops any wait cursor first: the message must not sit under an hourglass.
void pShowPayError(const std::exception& e);

// Download of a URL to a file, never from a cache, waited for in a local event loop.
#pragma once

#include <QString>

// Saves the body at `url` as `path`, replacing a file of that name. False (the file untouched)
// when the address is not valid, the server answers with an error or cannot be reached.
bool fbDownloadUrlToFile(const QString& url, const QString& path);

// A plain HTTP GET into a file, waited for in a local event loop. Never served from a cache.
#pragma once

#include <QString>

// Saves the body at `url` as `path`, replacing a file of that name. Returns "" on success,
// else the error's text (the HTTP status or the network failure); the file is then untouched.
QString fsHttpGetToFile(const QString& url, const QString& path);

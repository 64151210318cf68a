// A GET of a URL into a file through the client's transport, blocking, never from a cache.
// https is checked as the policy's CaFile says; plain http goes only to a loopback address.
// No session token is sent: the download server is not one of the application servers.
#pragma once

#include "tlspolicy.h"

#include <QString>

// Saves the body at `url` as `path`, replacing a file of that name. Returns "" on success, else
// the error's text (the HTTP status, the refused or failed link, the certificate's fault); the
// file is then untouched. `ioTimeoutMs` bounds each wait for the server.
QString fsHttpGetToFile(const QString& url, const QString& path, const TTlsPolicy& policy, int ioTimeoutMs);

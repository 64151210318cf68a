// Download of a URL to a file through the client's transport, under the installation settings'
// TLS policy (https checked against CaFile or the system's store; plain http only to loopback).
#pragma once

#include <QString>

// Saves the body at `url` as `path`, replacing a file of that name. False (the file untouched,
// the reason logged) when the address is not valid or refused, the server answers with an
// error, cannot be reached or shows a certificate that does not check out.
bool fbDownloadUrlToFile(const QString& url, const QString& path);

// How the client secures its links, from the installation settings:
//
//   ServerTls  on (the default): every server link is TLS, the server's certificate checked
//              against the CA below and the host name or address it was reached by.
//              0/false/no/off: plain HTTP, allowed only to a loopback address.
//   CaFile     a PEM file of the CA certificates trusted for servers; without one, the
//              system's store. A relative name is taken from the settings file's folder.
//
// Downloads follow the same rule by their address: https is checked against the same CA, plain
// http goes only to a loopback address.
#pragma once

#include <QString>

struct TTlsPolicy {
    bool tls = true;
    QString caFile; // "" = the system's store

    // From the settings' texts; `baseDir` resolves a relative CaFile.
    static TTlsPolicy fromSettings(const QString& serverTls, const QString& caFile, const QString& baseDir);

    bool operator==(const TTlsPolicy&) const = default;
};

// Why a plain link to `host` is refused ("" when it is allowed: the host is a loopback address,
// or a name all of whose addresses are loopback ones). Looks the name up, blocking.
QString fsPlainLinkRefusal(const QString& host);

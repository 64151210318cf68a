// Installation settings: hosts, ports and a few texts that differ per installation (no password:
// database links log in through the database's own foreign servers). They live in one INI file ("orvantik.ini" next to the program, or the file named
// by the ORVANTIK_INI environment variable). Nothing of it is built into the code.
//
// Keys (section [General]):
//   BaseServer       central application server host; also its serverinfo.appdomain key
//   BaseBkServer     backup central server host (default: BaseServer)
//   Orv1BkServer     backup member server for hosts sharing its first seven characters
//   Orv2BkServer     backup member server for every other host
//   ADDHOSTNAME      server that receives new members
//   CentralPort      central server port (default 7000)
//   MemberPort       member servers' port (default 7110)
//   ZipSearchPage    start page of the postal address search
//   SupportPhone     support phone number shown in some messages
//   DownloadBase     base address of the download server (version file, upgrade program)
//   ServerTls        1 (default): every server link is TLS; 0: plain HTTP, allowed only to a
//                    loopback address (see net/tlspolicy.h)
//   CaFile           PEM file of the CA certificates servers are checked against (relative to
//                    this file's folder); without it, the system's store
#pragma once

#include <QString>

namespace InstallSettings {

// The value of a key, or its default ("" for keys without one).
QString value(const QString& key);
// The file the settings are read from.
QString filePath();
// Points the settings at another file (tests) and forgets what was read.
void setFilePath(const QString& path);

} // namespace InstallSettings

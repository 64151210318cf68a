// The login log and the client's own address.
#pragma once

#include <QString>

// Writes at most one logdata row per date, member (gsMId) and branch id (gsUser), on the
// central connection (provider "dstpFind1" through cdstSqlbase): date and time come from the
// member's server, the address from fsGetNetLocalIP. When the lookup itself fails nothing is
// written, since a blind insert could log the day twice.
void pCheckLog();

// The last IPv4 address of the local host name, dotted; "" when the name does not resolve.
QString fsGetNetLocalIP();

// What differs between Windows and the POSIX systems in the client, in this one place. The
// transport, settings and folders go through Qt and need nothing here.
#pragma once

// QtWebEngine's process sandbox cannot start for root on Linux: it is turned off then (unless the
// environment already says). Nothing to do on Windows, where no such account runs the client.
void pAllowWebEngineForRoot();

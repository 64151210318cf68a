// The program's hidden browser for the postal address search, and its installation as the
// starter the screens use (ZipSearch::fbStart).
#pragma once

class TZipStartPage;

// The process-wide hidden start page, created on first use (after the application object).
TZipStartPage* fpZipStartPage();

// Makes ZipSearch::fbStart load the start page into fpZipStartPage().
void pInstallZipSearch();

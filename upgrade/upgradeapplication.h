// What main() of the upgrade program does, callable from tests.
#pragma once

class TfrmUpgrade;

// The application title.
void pInitUpgradeApplication();
// Creates and shows the first window with the folders of the environment and starts the
// preparation once the event loop runs.
TfrmUpgrade* foStartUpgrade();

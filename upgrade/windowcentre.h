// Where the upgrade program's windows stand: in the middle of the screen's free area.
#pragma once

class QWidget;

// Moves `window`, frame included, to the centre of the available area of its screen.
void pCentreOnScreen(QWidget* window);

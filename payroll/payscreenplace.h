// Where a pay screen first opens in the main window.
#pragma once

class QWidget;

// Moves the screen's MDI frame (or the screen itself when it stands alone) to the pay screens'
// place and width; the height stays what the layout gave.
void pPlacePayScreen(QWidget* screen);

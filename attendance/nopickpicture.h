// The neutral picture shown for an employee without a registered photo, on screen and in print.
#pragma once

#include <QPixmap>

QPixmap foNoPickPicture();

// Showing a photo kept in a blob column in an image control.
#pragma once

#include <QByteArray>

class QLabel;

// Shows the picture held in blob (JPEG, else PNG) in asImageE. A null blob, or bytes in
// neither format, leave the control as it was. abEnlarge has no effect. True when shown.
bool pImageEditing(const QByteArray& blob, QLabel* asImageE, bool abEnlarge = false);

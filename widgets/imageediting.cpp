/*
 * Decodes a picture blob with fbDecodePicture and puts it on a label, leaving the label untouched
 * on any failure.
 */
#include "imageediting.h"

#include "picture.h"

#include <QLabel>
#include <QPixmap>

bool pImageEditing(const QByteArray& blob, QLabel* asImageE, bool abEnlarge) {
    Q_UNUSED(abEnlarge);
    if (!asImageE) return false;
    QImage image;
    if (!fbDecodePicture(blob, image)) return false;
    asImageE->setPixmap(QPixmap::fromImage(image));
    return true;
}

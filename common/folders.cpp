#include "folders.h"

#include <QStandardPaths>

QString fsMYDOCUMENTS() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

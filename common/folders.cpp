/*
 * Finds the user's documents folder and turns text into one file-name part.
 */
#include "folders.h"

#include <QRegularExpression>
#include <QStandardPaths>

QString fsMYDOCUMENTS() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString fsFileNamePart(QString name) {
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(bad, QStringLiteral("_"));
    // Dots alone would name this folder or its parent.
    if (name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("_");
    return name;
}

// Option sets are stored as texts of "0" and "1", one character per list item in list order.
#pragma once

#include <QList>
#include <QString>

// "1" for a checked item, "0" for the others.
QString fsFlagString(const QList<bool>& checked);

// The states of `count` items read from a flag string; a missing character reads as "0".
QList<bool> foFlagList(const QString& flags, int count);

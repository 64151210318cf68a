// Special folders of the user.
#pragma once

#include <QString>

// The user's documents folder (without a trailing separator).
QString fsMYDOCUMENTS();

// A text (an employee's name) made safe as part of a file name: characters that would name
// another folder or that a file name cannot hold become "_".
QString fsFileNamePart(QString name);

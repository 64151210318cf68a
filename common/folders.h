// Special folders of the user.
#pragma once

#include <QString>

// The user's documents folder (without a trailing separator).
QString fsMYDOCUMENTS();

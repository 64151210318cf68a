#include "adminpassword.h"

#include "session.h"

bool fbAdminPassword(const QString& asTyped) { return !gsPwd.isEmpty() && asTyped == gsPwd; }

// The branch buttons of the main window's branch panel.
#pragma once

#include <QString>

namespace HcodeList {

// Every branch of the member, by code.
QString fsSql(const QString& asMid);
// The button caption: the branch name, with "(사용중지)" after a stopped branch (status "0").
QString fsCaption(const QString& asHname, const QString& asStatus);
// A button whose caption marks its branch as stopped.
bool fbStopped(const QString& asCaption);
// The refusal shown for a stopped branch.
QString fsStoppedText(const QString& asSupportPhone);

} // namespace HcodeList

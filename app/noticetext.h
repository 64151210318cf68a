// The notices of the main window: read from the central database through a database link on
// the member's server, and framed for display.
#pragma once

#include <QString>
#include <QStringList>

namespace NoticeText {

// The link query: notices of the program "ORVANTIK" still shown on `asDate` (YYYYMMDD), oldest
// date first and, within a date, the highest number first. `asConnInfo` is the link's
// connection text.
QString fsSql(const QString& asConnInfo, const QString& asDate);

struct TNotice {
    QString ntdate; // YYYYMMDD
    QString ntdesc;
};

// The lines of the notice panel: each notice under a framed date, its text split into lines.
QStringList foLines(const QList<TNotice>& aoNotices);

} // namespace NoticeText

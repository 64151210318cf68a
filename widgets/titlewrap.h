// How a grid title wraps onto several lines: pieces end after break characters, lines are
// filled greedily. Widget-free: the text width comes from the caller, so the rule is tested
// without painting.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The characters after which a title may break.
extern const QString kTitleBreakChars;

// The title cut right after each break character; the rest is the last piece (possibly empty).
QStringList BreakStr(const QString& title);

// The lines of a title in a cell cellWidth pixels wide: starting with the first piece, each
// next piece is appended unless the line with it would be wider than cellWidth - 4, in which
// case the line is trimmed of blanks and a new line starts with the piece. A title without
// break characters stays one line however narrow the cell.
QStringList foWrapTitle(const QString& title, int cellWidth, const std::function<int(const QString&)>& textWidth);

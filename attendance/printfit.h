// Setting a word into a narrow printed cell (a leave name in a day of the month list): on one
// line when it fits, else split over two lines, else in a smaller font until it fits.
#pragma once

#include <QFont>
#include <QStringList>

struct TCellText {
    QStringList lines;
    QFont font;
};

// `text` set into `width` pixels at `font` (pixel-sized), on at most `maxLines` lines.
TCellText foFitCellText(const QString& text, const QFont& font, int width, int maxLines);

/*
 * Splits a title into pieces after break characters, then packs the pieces greedily into lines
 * that fit the cell.
 */
#include "titlewrap.h"

#include "text.h"

const QString kTitleBreakChars = QStringLiteral(" ,.<>:;-*/+\"'$#()=");

QStringList BreakStr(const QString& title) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (kTitleBreakChars.contains(title.at(i))) {
            // The break character stays at the end of its piece.
            pieces << title.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    // "a b," gives "a ", "b," and an empty last piece.
    pieces << title.mid(start);
    return pieces;
}

QStringList foWrapTitle(const QString& title, int cellWidth, const std::function<int(const QString&)>& textWidth) {
    const QStringList pieces = BreakStr(title);
    QStringList lines;
    // BreakStr always appends a piece, so first() has one.
    QString line = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.isEmpty()) continue;
        if (textWidth(line + piece) > cellWidth - 4) {
            lines << fsTrim(line);
            line = piece;
        } else {
            line += piece;
        }
    }
    lines << line;
    return lines;
}

#include "printfit.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The text in two halves: at its space when it has one, else in the middle (Korean words
// break between any two syllables).
QStringList halves(const QString& text) {
    const int space = int(text.indexOf(QLatin1Char(' ')));
    if (space > 0) return {text.left(space), text.mid(space + 1)};
    const int cut = int((text.size() + 1) / 2);
    return {text.left(cut), text.mid(cut)};
}

bool fits(const QStringList& lines, const QFont& font, int width) {
    const QFontMetrics m(font);
    return std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return m.horizontalAdvance(l) <= width; });
}

} // namespace

TCellText foFitCellText(const QString& text, const QFont& font, int width, int maxLines) {
    TCellText out{{text}, font};
    if (fits(out.lines, font, width)) return out;
    if (maxLines >= 2 && text.size() >= 2) out.lines = halves(text);
    for (int px = font.pixelSize() - 1; px >= 4 && !fits(out.lines, out.font, width); --px) out.font.setPixelSize(px);
    return out;
}

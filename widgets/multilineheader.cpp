/*
 * Paints horizontal header sections itself so that titles wrap. titleLines wraps a title with
 * foWrapTitle, measured in the title's font. paintSection fills the section with the model's
 * background and draws each line in the model's colour, font and alignment. It then adds a raised
 * edge when the owning table shows its grid. Vertical headers, and a header without a model, are
 * painted by QHeaderView as usual.
 */
#include "multilineheader.h"

#include "titlewrap.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QTableView>

TMultiLineHeader::TMultiLineHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QFont TMultiLineHeader::titleFont(int logicalIndex) const {
    const QVariant f = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
    // A FontRole value that does not convert to a font falls back to the header's own font.
    return f.canConvert<QFont>() ? f.value<QFont>() : font();
}

QStringList TMultiLineHeader::titleLines(int logicalIndex, int width) const {
    const QString title = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    const QFontMetrics fm(titleFont(logicalIndex));
    return foWrapTitle(title, width, [&fm](const QString& s) { return fm.horizontalAdvance(s); });
}

bool TMultiLineHeader::drawsRaisedEdge() const {
    // A table view draws its column and row lines together; the edge goes with them.
    const auto* grid = qobject_cast<const QTableView*>(parentWidget());
    return grid && grid->showGrid();
}

void TMultiLineHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (orientation() != Qt::Horizontal || !model()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // A section with no width or no height draws nothing.
    if (!rect.isValid()) return;
    const QAbstractItemModel* m = model();
    painter->save();
    painter->setClipRect(rect);

    const QVariant background = m->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole);
    painter->fillRect(rect, background.canConvert<QBrush>() ? background.value<QBrush>()
                                                            : palette().brush(QPalette::Button));
    const QVariant foreground = m->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : palette().color(QPalette::ButtonText));
    const QFont font = titleFont(logicalIndex);
    painter->setFont(font);
    const QFontMetrics fm(font);

    const QVariant alignmentValue = m->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment alignment = alignmentValue.isValid() ? Qt::Alignment(alignmentValue.toInt()) : defaultAlignment();
    // Line spacing comes from a sample with an ascender and a descender, so every line takes the
    // same height whatever its letters.
    const int lineHeight = fm.size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
    const int right = rect.x() + rect.width(); // one past the last pixel
    int top = rect.top() + 2;
    for (const QString& line : titleLines(logicalIndex, rect.width())) {
        const int width = fm.horizontalAdvance(line);
        int x = rect.x() + 2;
        // Right-aligned text ends 3 pixels before the section's end, and left-aligned text starts
        // 2 after its start. Centred, a 100-pixel section at x 0 with a 40-pixel line gives x = 50
        // - 20 = 30.
        if (alignment & Qt::AlignRight)
            x = right - 3 - width;
        else if (alignment & Qt::AlignHCenter)
            x = (rect.x() + right) / 2 - width / 2;
        painter->drawText(QPoint(x, top + fm.ascent()), line);
        // Lines follow each other 2 pixels apart; any that run past the section's bottom are cut
        // by the clip rectangle.
        top += lineHeight + 2;
    }

    if (drawsRaisedEdge()) {
        const QRect& r = rect; // bottom() and right() are the last pixels
        painter->setPen(palette().color(QPalette::Light));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(palette().color(QPalette::Dark));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
}

// The title row of TMultiLineGrid: each column title wraps onto as many lines as its width
// needs (foWrapTitle) and is drawn in the title's colour, font and alignment.
#pragma once

#include <QHeaderView>

class TMultiLineHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TMultiLineHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The lines a title gets in a section of the given width, with this header's font.
    QStringList titleLines(int logicalIndex, int width) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QFont titleFont(int logicalIndex) const;
    bool drawsRaisedEdge() const;
};

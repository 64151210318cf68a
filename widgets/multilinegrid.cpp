/*
 * Builds a table view with a TMultiLineHeader as its column header, and lets the title row's
 * height be set at any time.
 */
#include "multilinegrid.h"

#include "multilineheader.h"

TMultiLineGrid::TMultiLineGrid(QWidget* parent)
    : QTableView(parent), m_header(new TMultiLineHeader(Qt::Horizontal, this)) {
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(true);
    setHorizontalHeader(m_header);
    setTitleHeight(DefaultTitleHeight);
}

void TMultiLineGrid::setTitleHeight(int height) {
    // Negative heights become 0.
    m_titleHeight = qMax(0, height);
    m_header->setFixedHeight(m_titleHeight);
    updateGeometries();
    viewport()->update();
    m_header->viewport()->update();
}

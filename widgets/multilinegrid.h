// TMultiLineGrid: a data grid whose title row has a settable height and whose column titles
// wrap onto several lines instead of being cut. A title row of the default height shows only
// the first line; screens with long titles set TitleHeight to hold two or more.
#pragma once

#include <QTableView>

class TMultiLineHeader;

class TMultiLineGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int TitleHeight READ TitleHeight WRITE setTitleHeight)
public:
    static constexpr int DefaultTitleHeight = 17;

    explicit TMultiLineGrid(QWidget* parent = nullptr);

    int TitleHeight() const { return m_titleHeight; }
    // Applies the height to the title row and lays the grid out again.
    void setTitleHeight(int height);

    TMultiLineHeader* titleHeader() const { return m_header; }

private:
    TMultiLineHeader* m_header;
    int m_titleHeight = DefaultTitleHeight;
};

// Grid columns over a dataset, and the helpers that add them to a grid.
//
//   grdPay->setModel(new TDataSetModel(&cdsPay, grdPay));
//   pAddColumnToGridAdv(grdPay, "inkum", 90, Qt::white, "기본급", Qt::AlignCenter, fsBold,
//                       QColor(0xdd, 0xee, 0xff), Qt::black, false, Qt::AlignRight, true)
//       .displayFormat = "###,###,###,###";
//
// The grid's model must be a TDataSetModel. Each call appends one column (after clearing all
// columns when the last argument is true) and returns it; the reference stays valid until the
// columns are cleared, so a screen can set its display format and the like right away.
#pragma once

#include <QColor>
#include <QString>

class QTableView;

// A title's font style, as a set of these flags.
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

struct TGridColumn {
    QString fieldName;
    QString title;                          // "" shows the field name
    int width = 64;                         // pixels; set on the grid, again after each reset
    QColor color;                           // cell background; invalid: the grid's own
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    TFontStyles titleFontStyle = 0;
    QColor titleColor;                      // title background
    QColor titleFontColor;
    bool fixed = false;                     // kept from scrolling (advanced grid)
    Qt::Alignment alignment = {};           // cell alignment; none: numbers right, the rest left
    QString displayFormat;                  // "#,##0", "###,###,###,###", "yyyy-mm-dd" (displayformat.h)
    QString editFormat;                     // the text an editor starts with; "" the plain value
    bool zeroAsEmpty = false;               // a zero shows as nothing, whatever the format
    bool readOnly = false;
    bool visible = true;
};

// A column of a data grid: field name, width, cell colour, title caption, title alignment,
// title font style, title colour and title font colour; clear first when `clear` is true.
TGridColumn& pAddColumnToGrid(QTableView* grid, const QString& fieldName, int width, const QColor& color,
                              const QString& title, Qt::Alignment titleAlignment, TFontStyles titleFontStyle,
                              const QColor& titleColor, const QColor& titleFontColor, bool clear);

// The same for the advanced grid, with two more arguments before `clear`: the column is fixed
// (not scrolling) or not, and the cell alignment.
TGridColumn& pAddColumnToGridAdv(QTableView* grid, const QString& fieldName, int width, const QColor& color,
                                 const QString& title, Qt::Alignment titleAlignment, TFontStyles titleFontStyle,
                                 const QColor& titleColor, const QColor& titleFontColor, bool fixed,
                                 Qt::Alignment alignment, bool clear);

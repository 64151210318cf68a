/*
 * Lays out one wage statement on the fixed logical page with QPainter, through a Sheet that stacks
 * tables and text lines downward from the top margin. layout runs twice per statement: once with
 * painting off to measure the total height, then again to draw, after pPaintPayslip has scaled the
 * painter when that height exceeds the page. Row heights come from the wrapped text in both runs,
 * so the measured height matches the drawn one. pPrintPayslips opens the printer, fits the logical
 * page to it and starts a new page before every statement after the first.
 */
#include "payslipprint.h"

#include "reportprint.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>

#include <vector>

namespace {

constexpr qreal kMargin = 40;
// 794 − 80 = 714 pixels of width between the margins.
constexpr qreal kContentW = kPayslipPageW - 2 * kMargin;
constexpr qreal kPad = 5;
constexpr qreal kRowH = 22;  // the least height of a table row
constexpr qreal kGap = 14;   // between sections
constexpr qreal kAmountW = 132; // holds "999,999,999,999,999" at the table font
constexpr qreal kKindW = 108;   // holds "비과세(차량유지비)" on one line

const QColor kLine(0x80, 0x80, 0x80);
const QColor kHeadFill(0xEE, 0xEE, 0xEE);
const QColor kTotalFill(0xF6, 0xF6, 0xF6);

QFont font(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK KR"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

struct Column {
    qreal width;
    Qt::Alignment align;
    bool amount = false; // shrinks its font to fit rather than wrapping
    bool label = false;  // a shaded label column
};

enum class RowKind { Body, Head, Total };

struct Row {
    QStringList cells;
    RowKind kind = RowKind::Body;
};

// Draws (or, without painting, only measures) tables top-down; y is where the next thing goes.
class Sheet {
public:
    Sheet(QPainter& p, bool paint) : m_p(p), m_paint(paint) {}

    // Starts at the top margin; layout returns y − kMargin as the height used.
    qreal y = kMargin;

    // A table at x; returns its height. Each row is as tall as its tallest wrapped cell.
    qreal table(qreal x, qreal top, const std::vector<Column>& cols, const QList<Row>& rows) {
        qreal rowTop = top;
        for (const Row& row : rows) {
            // Head and total rows are bold; the font is set on the painter first because
            // textHeight measures with the painter's current font.
            const QFont f = font(11, row.kind != RowKind::Body);
            m_p.setFont(f);
            qreal h = kRowH;
            // Amount columns are left out of the height since they shrink rather than wrap; the
            // loop stops at the fewer of columns and cells.
            for (size_t c = 0; c < cols.size() && c < size_t(row.cells.size()); ++c)
                if (!cols[c].amount) h = std::max(h, textHeight(row.cells[int(c)], cols[c].width) + 2 * 4);
            qreal left = x;
            for (size_t c = 0; c < cols.size(); ++c) {
                const QRectF box(left, rowTop, cols[c].width, h);
                // Missing cells are drawn as empty boxes so every row keeps the full grid.
                const QString text = c < size_t(row.cells.size()) ? row.cells[int(c)] : QString();
                if (m_paint) paintCell(box, text, cols[c], row.kind, f);
                left += cols[c].width;
            }
            rowTop += h;
        }
        // Does not move y: callers add the height themselves, which lets the pay and deduction
        // tables start at the same top.
        return rowTop - top;
    }

    void heading(const QString& text, qreal x, qreal top) {
        // Only draws and never moves y; callers add 22 after it, room for its 20-high box.
        if (!m_paint) return;
        m_p.setFont(font(13, true));
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(x, top, kContentW, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void line(const QString& text, int size, bool bold, Qt::Alignment align, qreal height) {
        if (m_paint) {
            m_p.setFont(font(size, bold));
            m_p.setPen(Qt::black);
            m_p.drawText(QRectF(kMargin, y, kContentW, height), align | Qt::AlignVCenter, text);
        }
        // y moves even when only measuring, so both runs end at the same height.
        y += height;
    }

private:
    static QTextOption wrapping(Qt::Alignment align) {
        QTextOption o(align | Qt::AlignVCenter);
        // Breaks between words, or inside a word wider than the cell, such as a long name without
        // spaces.
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    qreal textHeight(const QString& text, qreal width) {
        if (text.isEmpty()) return 0;
        // The width less both paddings is the same width paintCell draws into, and the 10000
        // height never limits the wrap.
        return m_p.boundingRect(QRectF(0, 0, width - 2 * kPad, 10000), text, wrapping(Qt::AlignLeft)).height();
    }

    void paintCell(const QRectF& box, const QString& text, const Column& col, RowKind kind, const QFont& f) {
        // Label columns get the head shading on every row.
        if (kind == RowKind::Head || col.label) m_p.fillRect(box, kHeadFill);
        else if (kind == RowKind::Total) m_p.fillRect(box, kTotalFill);
        m_p.setPen(QPen(kLine, 0.8));
        m_p.drawRect(box);
        m_p.setPen(Qt::black);
        const QRectF inner = box.adjusted(kPad, 2, -kPad, -2);
        // Head rows are centred whatever the column's alignment.
        const Qt::Alignment align = kind == RowKind::Head ? Qt::AlignHCenter : col.align;
        if (!col.amount) {
            m_p.setFont(f);
            m_p.drawText(inner, text, wrapping(align));
            return;
        }
        // An amount stays on one line: the font gives way until it fits.
        QFont shrunk = f;
        // From the row font (11 or bold 11) down one pixel at a time; the smallest size tried is
        // 6.
        for (int size = f.pixelSize(); size > 5; --size) {
            shrunk.setPixelSize(size);
            if (QFontMetricsF(shrunk).horizontalAdvance(text) <= inner.width()) break;
        }
        m_p.setFont(shrunk);
        m_p.drawText(inner, int(align | Qt::AlignVCenter), text);
        // Puts the row font back for the cells that follow.
        m_p.setFont(f);
    }

    QPainter& m_p;
    bool m_paint;
};

QList<Row> itemRows(const QList<TPayslipItem>& items, bool withKind) {
    QList<Row> rows;
    for (const TPayslipItem& i : items)
        rows << Row{withKind ? QStringList{i.name, i.taxKind, fsWon(i.amount)} : QStringList{i.name, fsWon(i.amount)}};
    return rows;
}

// The whole statement from the top; returns the height it took.
qreal layout(QPainter& p, const TPayslip& s, bool paint) {
    Sheet sheet(p, paint);
    sheet.line(QStringLiteral("임금명세서"), 26, true, Qt::AlignHCenter, 46);
    sheet.line(QStringLiteral("지급일자: ") + s.payDate, 11, false, Qt::AlignRight, 20);
    sheet.y += 4;

    // Who is paid, for what.
    const qreal lw = 90, vw = (kContentW - 2 * lw) / 2;
    const std::vector<Column> info{
        {lw, Qt::AlignHCenter, false, true}, {vw, Qt::AlignLeft}, {lw, Qt::AlignHCenter, false, true}, {vw, Qt::AlignLeft}};
    const QList<Row> who{
        {{QStringLiteral("상호"), s.company, QStringLiteral("지점"), s.branch}},
        {{QStringLiteral("성명"), s.name, QStringLiteral("사원번호"), s.swno}},
        {{QStringLiteral("생년월일"), s.birth, QStringLiteral("지급구분"), s.cycleName}},
        {{QStringLiteral("지급일자"), s.payDate, QStringLiteral("급여형태"), s.payType}},
        {{QStringLiteral("지급기간"), s.period, QStringLiteral("근무일수"), s.workDays}},
        // The paid-holiday mark belongs to the weekly cycle only.
        {{QStringLiteral("근무시간"), s.workTime, s.weeklyHoliday.isEmpty() ? QString() : QStringLiteral("주휴 수당"),
          s.weeklyHoliday}},
    };
    // The info table's height plus the gap to the next section.
    sheet.y += sheet.table(kMargin, sheet.y, info, who) + kGap;

    // Paid items on the left, deductions on the right.
    const qreal half = (kContentW - 10) / 2;
    const std::vector<Column> payCols{{half - kKindW - kAmountW, Qt::AlignLeft}, {kKindW, Qt::AlignHCenter},
                                      {kAmountW, Qt::AlignRight, true}};
    const std::vector<Column> dedCols{{half - kAmountW, Qt::AlignLeft}, {kAmountW, Qt::AlignRight, true}};
    QList<Row> pays{{{QStringLiteral("항목"), QStringLiteral("구분"), QStringLiteral("금액(원)")}, RowKind::Head}};
    pays << itemRows(s.pays, true);
    pays << Row{{QStringLiteral("임금 총액"), QString(), fsWon(s.totalPay)}, RowKind::Total};
    QList<Row> deds{{{QStringLiteral("항목"), QStringLiteral("금액(원)")}, RowKind::Head}};
    deds << itemRows(s.deductions, false);
    deds << Row{{QStringLiteral("공제 총액"), fsWon(s.totalDeductions)}, RowKind::Total};
    sheet.heading(QStringLiteral("지급 항목"), kMargin, sheet.y);
    sheet.heading(QStringLiteral("공제 항목"), kMargin + half + 10, sheet.y);
    sheet.y += 22;
    const qreal left = sheet.table(kMargin, sheet.y, payCols, pays);
    const qreal right = sheet.table(kMargin + half + 10, sheet.y, dedCols, deds);
    // The taller of the two tables decides where the next section starts.
    sheet.y += std::max(left, right) + 8;

    // A 450-pixel label and a 264-pixel amount across the full width.
    const std::vector<Column> net{{kContentW - 2 * kAmountW, Qt::AlignHCenter}, {2 * kAmountW, Qt::AlignRight, true}};
    sheet.y += sheet.table(kMargin, sheet.y, net, {{{QStringLiteral("실지급액"), fsWon(s.netPay) + QStringLiteral("원")}, RowKind::Total}}) + kGap;

    // How the amounts follow from days, hours and rates.
    const std::vector<Column> method{{130, Qt::AlignLeft}, {kContentW - 130 - kAmountW, Qt::AlignLeft},
                                     {kAmountW, Qt::AlignRight, true}};
    QList<Row> methods{{{QStringLiteral("항목"), QStringLiteral("계산 방법"), QStringLiteral("금액(원)")}, RowKind::Head}};
    // Only paid items with a method are listed; deductions never appear here.
    for (const TPayslipItem& i : s.pays)
        if (!i.method.isEmpty()) methods << Row{{i.name, i.method, fsWon(i.amount)}};
    sheet.heading(QStringLiteral("계산 방법"), kMargin, sheet.y);
    sheet.y += 22;
    sheet.y += sheet.table(kMargin, sheet.y, method, methods) + kGap;

    // The employer's share, for the owner's labour cost; it is not part of the employee's pay.
    QList<Row> shares{{{QStringLiteral("항목"), QStringLiteral("산출 기준"), QStringLiteral("금액(원)")}, RowKind::Head}};
    for (const TPayslipItem& i : s.employerShares) shares << Row{{i.name, i.method, fsWon(i.amount)}};
    // A placeholder row keeps the table from being only a header and a total.
    if (s.employerShares.isEmpty()) shares << Row{{QStringLiteral("해당 없음"), QString(), QString()}};
    shares << Row{{QStringLiteral("합계"), QString(), fsWon(s.totalEmployer)}, RowKind::Total};
    sheet.heading(QStringLiteral("사업주 부담 사회보험료 (참고)"), kMargin, sheet.y);
    sheet.y += 22;
    // Reuses the method table's columns so the two tables line up.
    sheet.y += sheet.table(kMargin, sheet.y, method, shares) + 4;
    sheet.line(QStringLiteral("※ 사업주 부담분은 참고용이며 근로자의 지급액과 공제액에 포함되지 않습니다."), 10, false,
               Qt::AlignLeft, 18);
    sheet.y += kGap / 2;

    if (!s.remark.isEmpty()) {
        sheet.y += sheet.table(kMargin, sheet.y, {{90, Qt::AlignHCenter, false, true}, {kContentW - 90, Qt::AlignLeft}},
                               {{{QStringLiteral("비고"), s.remark}}}) +
                   kGap;
    }
    sheet.line(QStringLiteral("위와 같이 임금을 지급합니다."), 12, false, Qt::AlignHCenter, 26);
    // trimmed so an empty company or branch leaves no stray space.
    sheet.line((s.company + QLatin1Char(' ') + s.branch).trimmed(), 13, true, Qt::AlignRight, 26);
    return sheet.y - kMargin;
}

} // namespace

void pPaintPayslip(QPainter& painter, const TPayslip& slip) {
    painter.save();
    // Measure first: a statement longer than the page is drawn smaller, never cut off.
    const qreal height = layout(painter, slip, false);
    const qreal room = kPayslipPageH - 2 * kMargin;
    if (height > room) {
        const qreal scale = room / height;
        // With a height of 1200 and room of 1043, scale ≈ 0.869; x moves 794 × 0.131 / 2 ≈ 52 to
        // centre the page, and y moves 40 × 0.131 ≈ 5.2 so the scaled top margin is still 40.
        painter.translate(kPayslipPageW * (1 - scale) / 2, kMargin * (1 - scale));
        painter.scale(scale, scale);
    }
    layout(painter, slip, true);
    // Restoring keeps this statement's scale from reaching the next page.
    painter.restore();
}

void pPrintPayslips(QPrinter& printer, const QList<TPayslip>& slips) {
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    // When the painter cannot start on the printer nothing is printed and nothing is said.
    if (!p.begin(&printer)) return;
    for (int i = 0; i < int(slips.size()); ++i) {
        if (i > 0) printer.newPage();
        // Fitted again on each page, before the statement's own save and scale.
        pFitLogicalPage(p, printer, kPayslipPageW, kPayslipPageH);
        pPaintPayslip(p, slips[i]);
    }
    p.end();
}

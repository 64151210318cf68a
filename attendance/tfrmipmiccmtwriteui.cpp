// The controls of "일일 근무시간 관리": the day and its commands, the list with its two-line titles,
// the note under it and the correction panel over the list.
#include "tfrmipmiccmtwrite.h"

#include "controls.h"
#include "datasetmodel.h"
#include "listcolumns.h"
#include "multilinegrid.h"
#include "screenparts.h"
#include "tbolddelegate.h"
#include "tcorrectionpanel.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

void TfrmIpmIcCmtWrite::buildUi() {
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* lblDate = new QLabel(QStringLiteral("날 짜"), pnlTop);
    dtpDate = foDayPicker(QStringLiteral("dtpDate"), pnlTop);
    btnQuery = new QPushButton(QStringLiteral("조회"), pnlTop);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    btnClose = new QPushButton(QStringLiteral("닫기"), pnlTop);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnTimeChange = new QPushButton(QStringLiteral("시간변경"), pnlTop);
    btnTimeChange->setObjectName(QStringLiteral("btnTimeChange"));
    foCommandBar({lblDate, dtpDate}, {btnQuery, btnClose}, {btnTimeChange}, pnlTop);

    dbgIpmIcCom = new TMultiLineGrid(this);
    dbgIpmIcCom->setObjectName(QStringLiteral("dbgIpmIcCom"));
    m_model = foReadOnlyListModel(&cdsIpmIcCom, dbgIpmIcCom);
    pListGridLook(dbgIpmIcCom);
    pAddListColumns(dbgIpmIcCom, {
        {"inname", 90, "이름", Qt::AlignLeft, ""},
        {"inswno", 70, "직원 번호", Qt::AlignCenter, ""},
        {"calcin", 50, "출근 기준", Qt::AlignCenter, ""},
        {"calcout", 50, "퇴근 기준", Qt::AlignCenter, ""},
        {"in1", 120, "출근시간", Qt::AlignCenter, "yyyy.mm.dd hh:nn"},
        {"inintimew", 90, "  출근시간        (정정)", Qt::AlignCenter, "mm-dd hh:nn"},
        {"out1", 120, "퇴근시간", Qt::AlignCenter, "yyyy.mm.dd hh:nn"},
        {"inouttimew", 90, "   퇴근시간      (정정)", Qt::AlignCenter, "mm-dd hh:nn"},
        {"calchm", 80, "근무시간", Qt::AlignCenter, ""},
        {"calchmw", 80, "  근무시간   (정정)", Qt::AlignCenter, ""},
    });
    auto* bold = new TBoldDelegate(dbgIpmIcCom);
    for (const char* field : {"inintimew", "inouttimew"})
        dbgIpmIcCom->setItemDelegateForColumn(m_model->columnOfField(QString::fromLatin1(field)), bold);
    pFitTitleColumns();

    StatusBar1 = foNoteBar(this, {QStringLiteral(" 정정시간이 있으면 정정시간을 반영하여 근무시간(정정)을 계산합니다.")});

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, true);
    layout->addWidget(pnlTop);
    layout->addWidget(dbgIpmIcCom, 1);
    layout->addWidget(StatusBar1);

    pnlTimeChange = new TCorrectionPanel(this);
    pnlTimeChange->hide();
    resize(1000, 600);
}

void TfrmIpmIcCmtWrite::pFitTitleColumns() {
    // The "(정정)" titles carry blanks meant to push "(정정)" onto the second line. Where that
    // happens depends on the font, so the widths of those columns are worked out from it: wide
    // enough for the title up to its last blank and for a corrected time in bold, too narrow for
    // the "(" as well; when the cells need more room, the titles get a larger font.
    QFont cellFont = dbgIpmIcCom->font();
    cellFont.setBold(true);
    const int cellNeed = QFontMetrics(cellFont).horizontalAdvance(QStringLiteral("00-00 00:00")) + 12;
    QHeaderView* header = dbgIpmIcCom->horizontalHeader();
    QFont titleFont = header->font();
    titleFont.setBold(true);
    struct Fit {
        int column, width;
    };
    QList<Fit> fits;
    for (int step = 0; step < 8; ++step) {
        const QFontMetrics m(titleFont);
        fits.clear();
        bool allFit = true;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const QString title = m_model->column(c).title;
            const qsizetype open = title.lastIndexOf(QLatin1Char('('));
            if (open <= 0) continue;
            const int before = m.horizontalAdvance(title.left(open));
            const int with = m.horizontalAdvance(title.left(open + 1));
            const int need = m_model->column(c).fieldName.startsWith(QLatin1String("calc")) ? 0 : cellNeed;
            const int width = qMax(before + 4, need);
            if (width - 4 >= with) allFit = false;
            fits.append({c, width});
        }
        if (allFit) break;
        titleFont.setPointSizeF(titleFont.pointSizeF() + 0.5);
    }
    // The titles take the header's font (bold, possibly enlarged) rather than a font of their own.
    for (int c = 0; c < m_model->columnCount(); ++c) m_model->column(c).titleFontStyle = 0;
    header->setFont(titleFont);
    for (const Fit& f : fits) {
        m_model->column(f.column).width = f.width;
        dbgIpmIcCom->setColumnWidth(f.column, f.width);
    }
    dbgIpmIcCom->setTitleHeight(2 * QFontMetrics(titleFont).height() + 8);
}

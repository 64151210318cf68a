// The personal pay inquiry's pay grid: its columns, the red cells, the optional columns' titles
// and visibility, and the year's totals.
#include "tfrmipmicpayper.h"

#include "datasetmodel.h"
#include "displayformat.h"
#include "gridcolumns.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "paypercolumns.h"
#include "payperfields.h"
#include "payrowsql.h"
#include "session.h"
#include "tableopen.h"

#include <QHeaderView>
#include <QLineEdit>

namespace {

// Builds a read-only pay grid over cdsIpmIcCom from kColumns, with calculated fields filled by
// pCalcPayPerFields. The optional columns are then adjusted twice. pOpenColumns sets their titles
// and visibility from the branch's pay settings once at construction, and pFlagColumns sets
// visibility again from the chosen employee's flags in cdstExe on each year query. pBuildPayGrid
// must run before both, since they look up columns in m_payModel. The footer totals come from
// foPayPerSums and refresh on each reset of the set.
const QString kStoredFormat = QStringLiteral("###,###,###,###");
// The derived totals' pattern has one digit group fewer than the stored amounts' pattern.
const QString kDerivedFormat = QStringLiteral("###,###,###");

// The kind only picks a display format; every column of this grid is read-only whatever its kind.
enum Kind { Text, Stored, Derived };

// tinted gives the pale background and hidden hides the column when the grid is built.
struct Column {
    const char* field;
    const char* title;
    int width;
    Kind kind;
    Qt::Alignment alignment;
    bool tinted;
    bool hidden;
};

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kDefault = {};

// The pay grid in its order; the optional columns' titles and visibility follow later. Widths fit
// the amounts and dates in this font (the export carries them over).
const Column kColumns[] = {
    {"paygubun", "지급 구분", 40, Text, kCentre, false, false},
    {"calcpaynal", "급여일자", 84, Text, kCentre, true, false},
    {"calcop1", "근무기간", 180, Text, kCentre, false, false},
    {"calcop2", "귀속일자2", 84, Text, kCentre, false, true},
    {"inkum", "기준금액", 84, Stored, kDefault, false, false},
    {"inworktime", "근무 시간", 76, Text, kRight, false, false},
    {"inworkday", "근무 일수", 50, Text, kRight, false, false},
    {"inworkweek", "근무 (주)", 50, Text, kDefault, false, true},
    {"inkumsum", "지급금액", 90, Stored, kDefault, false, false},
    {"insu1", "수당1", 76, Stored, kDefault, false, false},
    {"insu2", "수당2", 76, Stored, kDefault, false, false},
    {"insu3", "수당3", 76, Stored, kDefault, false, false},
    {"insu4", "수당4", 76, Stored, kDefault, false, false},
    {"insu5", "수당5", 76, Stored, kDefault, false, false},
    {"calcsil", "지급총액", 90, Derived, kDefault, true, false},
    {"ingo1", "공제1", 76, Stored, kDefault, false, false},
    {"ingo2", "공제2", 76, Stored, kDefault, false, false},
    {"ingo3", "공제3", 76, Stored, kDefault, false, false},
    {"ingo4", "공제4", 76, Stored, kDefault, false, false},
    {"ingo5", "공제5", 76, Stored, kDefault, false, false},
    {"ininsh", "건강보험", 76, Stored, kDefault, false, false},
    {"ininsnp", "국민연금", 76, Stored, kDefault, false, false},
    {"ininso", "장기요양", 76, Stored, kDefault, false, false},
    {"ininse", "고용보험", 76, Stored, kDefault, false, false},
    {"inintax", "소득세", 76, Stored, kDefault, false, false},
    {"inintax1", "지방 소득세", 76, Stored, kDefault, false, false},
    {"calcgong", "공제총액", 90, Derived, kDefault, true, false},
    {"calctotkum", "수령액", 90, Derived, kDefault, false, false},
    {"inremark", "비고", 100, Text, kDefault, false, false},
};

} // namespace

// Read-only set, insert refusal and no edit triggers together mean rows change only by reloading.
void TfrmIpmIcPayPer::pBuildPayGrid() {
    pAddPayPerCalcFields(cdsIpmIcCom);
    cdsIpmIcCom.OnCalcFields = [](TClientDataSet& ds) { pCalcPayPerFields(ds); };
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
    cdsIpmIcCom.setReadOnly(true);

    mdbgPay = new TMultiLineGrid(this);
    mdbgPay->setObjectName(QStringLiteral("mdbgPay"));
    mdbgPay->setTitleHeight(kTitleHeight);
    m_payModel = foReadOnlyListModel(&cdsIpmIcCom, mdbgPay);
    mdbgPay->setModel(m_payModel);
    mdbgPay->setSelectionBehavior(QAbstractItemView::SelectRows);
    mdbgPay->setSelectionMode(QAbstractItemView::SingleSelection);
    mdbgPay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mdbgPay->verticalHeader()->setVisible(false);
    mdbgPay->verticalHeader()->setDefaultSectionSize(22);

    const QColor title(0xdd, 0xe6, 0xf2), tint(0xff, 0xf8, 0xdc);
    bool first = true;
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        TGridColumn& col = pAddColumnToGridAdv(mdbgPay, field, c.width, c.tinted ? tint : QColor(),
                                               QString::fromUtf8(c.title), Qt::AlignCenter, fsBold, title, Qt::black,
                                               false, c.alignment, first);
        first = false;
        if (c.kind == Stored) col.displayFormat = kStoredFormat;
        if (c.kind == Derived) col.displayFormat = kDerivedFormat;
        col.readOnly = true;
        col.visible = !c.hidden;
        // The new column is the model's last, hence columnCount() - 1; calcop2 and inworkweek
        // start hidden.
        mdbgPay->setColumnHidden(m_payModel->columnCount() - 1, c.hidden);
    }

    // The figure the pay was computed from is red: worked time for hourly pay, days for daily pay.
    m_payModel->setColorRule([](const TClientDataSet& ds, int row, const TGridColumn& column) {
        TDataSetModel::CellColors colors;
        const bool time = column.fieldName == QLatin1String("inworktime");
        const bool days = column.fieldName == QLatin1String("inworkday");
        const TField* type = (time || days) ? ds.FindField(QStringLiteral("gubun")) : nullptr;
        if (!type) return colors;
        const QString t = ds.valueAt(row, type->Index()).AsString();
        if ((time && t == QStringLiteral("시급")) || (days && t == QStringLiteral("일급"))) colors.foreground = Qt::red;
        return colors;
    });

    // Only a reset recomputes the totals, since the read-only set changes only by reloading or
    // closing.
    connect(&cdsIpmIcCom, &TClientDataSet::afterReset, this, &TfrmIpmIcPayPer::pUpdateTotals);
}

// An empty settings result or a failed query leaves haveNames false, and foPayPerOpeningColumns
// then gets a null pointer. The columns are applied even after an error. Every field that
// foPayPerOpeningColumns returns has to exist in kColumns, because its column index is used
// unchecked.
void TfrmIpmIcPayPer::pOpenColumns() {
    TMainLinks& links = frmMainLinks();
    TPayConfNames names;
    bool haveNames = false;
    try {
        TClientDataSet ds(nullptr, QStringLiteral("cdsPayConf"));
        pTableOpenOrRaise(links.sckiTotal, ds, QStringLiteral("dstpFind1"), PayRowSql::fsPayConfSql(gsMId, gsHcode));
        haveNames = !ds.IsEmpty();
        // The haveNames test in the loop condition keeps the loop from reading fields of an empty
        // set.
        for (int k = 1; haveNames && k <= 5; ++k) {
            names.insuname[size_t(k - 1)] = ds.FieldByName(QStringLiteral("insuname%1").arg(k)).AsString();
            names.insuchk[size_t(k - 1)] = ds.FieldByName(QStringLiteral("insuchk%1").arg(k)).AsString();
            names.ingoname[size_t(k - 1)] = ds.FieldByName(QStringLiteral("ingoname%1").arg(k)).AsString();
        }
    } catch (const std::exception& e) {
        pShowError(e);
    }
    links.SQLConnection1.Close();
    for (const TPayColumn& c : foPayPerOpeningColumns(haveNames ? &names : nullptr)) {
        const int col = m_payModel->columnOfField(c.field);
        m_payModel->column(col).title = c.title;
        m_payModel->column(col).visible = c.visible;
        mdbgPay->setColumnHidden(col, !c.visible);
    }
    // Titles were written into the model's column records, so the header is told to redraw all of
    // them.
    emit m_payModel->headerDataChanged(Qt::Horizontal, 0, m_payModel->columnCount() - 1);
}

// Reads the first row of cdstExe, which Button2Click loads just before calling this. Without a
// flags row, default TPayColumnFlags are passed. Only visibility changes here, so the titles from
// pOpenColumns stay.
void TfrmIpmIcPayPer::pFlagColumns() {
    TPayColumnFlags flags;
    if (cdstExe.Active() && !cdstExe.IsEmpty()) {
        cdstExe.First();
        flags = {cdstExe.FieldByName(QStringLiteral("insudangt")).AsString(),
                 cdstExe.FieldByName(QStringLiteral("ingongt")).AsString(),
                 cdstExe.FieldByName(QStringLiteral("ininsurt")).AsString(),
                 cdstExe.FieldByName(QStringLiteral("intaxt")).AsString()};
    }
    // Each field that foPayPerFlagColumns returns has to exist in kColumns, because the index is
    // used unchecked.
    for (const TPayColumn& c : foPayPerFlagColumns(flags)) {
        const int col = m_payModel->columnOfField(c.field);
        m_payModel->column(col).visible = c.visible;
        mdbgPay->setColumnHidden(col, !c.visible);
    }
}

// The sums are shown with the stored-amount pattern, although the grid shows its derived columns
// with the shorter one.
void TfrmIpmIcPayPer::pUpdateTotals() {
    const TPayPerSums s = foPayPerSums(cdsIpmIcCom);
    aggsil->setText(DisplayFormat::formatDecimal(kStoredFormat, TDecimal(s.aggsil)));
    agggong->setText(DisplayFormat::formatDecimal(kStoredFormat, TDecimal(s.agggong)));
    aggtotkumk->setText(DisplayFormat::formatDecimal(kStoredFormat, TDecimal(s.aggtotkumk)));
}

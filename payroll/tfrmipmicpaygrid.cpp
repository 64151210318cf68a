// The pay screens' grid: its columns (as each cycle has them), the red cells, the columns the
// branch's employees need and their titles, the footer totals and the search.
#include "tfrmipmicpay.h"

#include "datasetmodel.h"
#include "displayformat.h"
#include "gridcolumns.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "paycolumns.h"
#include "payrowfields.h"
#include "payrowsql.h"
#include "session.h"
#include "statutorypay.h"
#include "tableopen.h"
#include "tpaygriddelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

// Builds the pay grid over cdsIpmIcCom from the kColumns table. The set gains calculated fields
// that pCalcPayFields fills for the screen's cycle, and its TDataSetModel refuses inserts and
// colours cells from m_notComputed and the row's fields. pBuildGrid has to run before
// pOpenColumns, pUpdateTotals and fiColumnOf, which look up columns in m_model. pOpenColumns later
// retitles and shows the optional allowance, deduction, insurance and tax columns from the
// employees' flags and the branch's pay settings. Every reset or row change of the set recomputes
// the footer totals, and the search box moves the current row by the key chosen in the search
// combo.
const QString kAmountFormat = QStringLiteral("###,###,###,###");
// Amounts are edited without group separators, in up to twelve digits.
const QString kAmountEdit = QStringLiteral("############");

// ReadOnly and Computed cells both refuse edits, and Computed ones are also tinted; only Typed
// cells can be edited.
enum Kind { ReadOnly, Computed, Typed };

// One grid column. field names the data set field, and amount selects the amount display and edit
// patterns.
struct Column {
    const char* field;
    const char* title;
    int width;
    Kind kind;
    bool amount;
};

// The pay grid in its order; the optional columns' visibility and titles come from pOpenColumns.
const Column kColumns[] = {
    {"inswno", "직원번호", 78, ReadOnly, false},    {"inname", "이름", 70, ReadOnly, false},
    {"calcop1", "근무기간", 168, ReadOnly, false},  {"calcop2", "귀속기간2", 80, ReadOnly, false},
    {"gubun", "급여 형태", 46, ReadOnly, false},    {"inkum", "기준금액", 80, ReadOnly, true},
    {"calchm1", "근무  시간", 70, ReadOnly, false}, {"calcworkday", "근무 일수", 46, ReadOnly, false},
    {"calcwk", "기간 (주)", 50, ReadOnly, false},   {"calcweek", "주휴 수당", 46, ReadOnly, false},
    // The expected amount's statutory parts, summed into it.
    {"instdrate", "통상시급", 74, ReadOnly, false},  {"inovkum", "연장 수당", 76, Computed, true},
    {"innightkum", "야간 수당", 76, Computed, true}, {"inholikum", "휴일 수당", 76, Computed, true},
    {"injuhukum", "주휴 수당액", 76, Computed, true},
    {"calckumk", "예상금액", 84, Computed, true},
    {"inkumsum", "지급금액", 84, Typed, true},      {"insu1", "수당1", 76, Typed, true},
    {"insu2", "수당2", 76, Typed, true},            {"insu3", "수당3", 76, Typed, true},
    {"insu4", "수당4", 76, Typed, true},            {"insu5", "수당5", 76, Typed, true},
    {"calcsil", "지급총액", 90, Computed, true},    {"ingo1", "공제1", 76, Typed, true},
    {"ingo2", "공제2", 76, Typed, true},            {"ingo3", "공제3", 76, Typed, true},
    {"ingo4", "공제4", 76, Typed, true},            {"ingo5", "공제5", 76, Typed, true},
    {"ininsh", "건강보험", 76, Typed, true},        {"ininsnp", "국민연금", 76, Typed, true},
    {"ininso", "장기요양", 76, Typed, true},        {"ininse", "고용보험", 76, Typed, true},
    {"inintax", "소득세", 76, Typed, true},         {"inintax1", "지방 소득세", 76, Typed, true},
    {"calcgong", "공제총액", 90, Computed, true},   {"calctotkum", "수령액", 90, ReadOnly, true},
    {"inremark", "비고", 160, Typed, false},
    {"incalcnote", "계산 내역", 200, ReadOnly, false},
};

// Shown only when an employee of the cycle asks for them (pOpenColumns).
bool optional(const QString& field) {
    // Matches by prefix. insu1 to insu5, ingo1 to ingo5, ininsh, ininsnp, ininso, ininse, inintax
    // and inintax1 all count as optional, and so would any new field starting with one of these
    // prefixes.
    return field.startsWith(QLatin1String("insu")) || field.startsWith(QLatin1String("ingo")) ||
           field.startsWith(QLatin1String("inins")) || field.startsWith(QLatin1String("inintax"));
}


// The columns each cycle leaves out: the weekly paid holiday's mark is the weekly screen's, its
// amount not the daily screen's; the daily screen has one work date and no second period column.
bool leftOut(const QString& field, TPayCycle cycle) {
    // A column left out gets no grid column at all. pOpenColumns skips it through its negative
    // column check.
    if (field == QLatin1String("calcweek")) return cycle != TPayCycle::Weekly;
    if (field == QLatin1String("calcop2")) return cycle == TPayCycle::Daily;
    if (field == QLatin1String("injuhukum")) return cycle == TPayCycle::Daily; // a day earns no weekly holiday
    return false;
}

} // namespace

// The calculated fields and OnCalcFields are attached before the model is bound to the set, and
// the handler captures the cycle by value. BeforeInsert and the model's insert rule both refuse
// new rows, so rows come only from the queries. The name-then-number index matches the search
// combo's first entry.
void TfrmIpmIcPay::pBuildGrid() {
    pAddPayCalcFields(cdsIpmIcCom);
    cdsIpmIcCom.OnCalcFields = [cycle = m_cycle](TClientDataSet& ds) { pCalcPayFields(ds, cycle); };
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
    cdsIpmIcCom.setIndexFieldNames(QStringLiteral("inname;inswno"));

    mdbgPay = new TMultiLineGrid(this);
    mdbgPay->setObjectName(QStringLiteral("mdbgPay"));
    mdbgPay->setTitleHeight(36);
    const bool daily = m_cycle == TPayCycle::Daily;
    mdbgPay->setToolTip(daily ? QStringLiteral("근무일자는 Double Click으로 선택하시기 바랍니다.")
                              : QStringLiteral("근무기간은 Double Click으로 선택하시기 바랍니다."));
    m_model = new TDataSetModel(&cdsIpmIcCom, mdbgPay);
    m_model->setInsertRule([] { return false; });
    mdbgPay->setModel(m_model);
    m_model->bindView(mdbgPay);
    mdbgPay->setItemDelegate(new TPayGridDelegate(mdbgPay));
    mdbgPay->setSelectionBehavior(QAbstractItemView::SelectItems);
    mdbgPay->setSelectionMode(QAbstractItemView::SingleSelection);
    mdbgPay->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    mdbgPay->verticalHeader()->setDefaultSectionSize(22);
    mdbgPay->verticalHeader()->setVisible(false);
    mdbgPay->installEventFilter(this);

    const QColor title(0xdd, 0xe6, 0xf2), computed(0xff, 0xf8, 0xdc);
    bool first = true;
    // Each pAddColumnToGridAdv call appends one model column, so the column just added is
    // columnCount() - 1, which the hiding at the end of the loop relies on.
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        if (leftOut(field, m_cycle)) continue;
        // On the daily screen the period column becomes a 90-wide work date column with its own
        // title; its field stays calcop1.
        const bool workDate = daily && field == QLatin1String("calcop1");
        TGridColumn& col = pAddColumnToGridAdv(mdbgPay, field, workDate ? 90 : c.width,
                                               c.kind == Computed ? computed : QColor(),
                                               workDate ? QStringLiteral("근무일자") : QString::fromUtf8(c.title), Qt::AlignCenter, fsBold, title, Qt::black,
                                               field == QLatin1String("inswno") || field == QLatin1String("inname"),
                                               Qt::Alignment(), first);
        first = false;
        // Editability follows the table's kind alone: anything not Typed is read-only.
        col.readOnly = c.kind != Typed;
        if (c.amount) {
            col.displayFormat = kAmountFormat;
            col.editFormat = kAmountEdit;
        }
        // Neither of these is an amount, so this two-decimal pattern is their only display format.
        if (field == QLatin1String("calcwk") || field == QLatin1String("instdrate"))
            col.displayFormat = QStringLiteral("###,###,###.##");
        if (field == QLatin1String("inswno") || field == QLatin1String("calcop1") || field == QLatin1String("gubun") ||
            field == QLatin1String("calchm1") || field == QLatin1String("calcworkday") ||
            field == QLatin1String("calcweek"))
            col.alignment = Qt::AlignCenter;
        // At start calcop2, calcwk, every optional column and, on the daily screen, calcworkday
        // are hidden. pOpenColumns may show optional ones later.
        col.visible = field != QLatin1String("calcop2") && field != QLatin1String("calcwk") && !optional(field) &&
                      !(daily && field == QLatin1String("calcworkday"));
        mdbgPay->setColumnHidden(m_model->columnCount() - 1, !col.visible);
    }

    // Hourly rows show their worked time in red, daily rows their worked days; an ordinary hourly
    // wage below the minimum wage is red with its note; rows a stopped run did not reach are grey.
    m_model->setColorRule([this](const TClientDataSet& ds, int row, const TGridColumn& column) {
        TDataSetModel::CellColors colors;
        // The grey background is set by the row's employee number and combines with the red text
        // below.
        if (!m_notComputed.isEmpty()) {
            const TField* swno = ds.FindField(QStringLiteral("inswno"));
            if (swno && m_notComputed.contains(ds.valueAt(row, swno->Index()).AsString()))
                colors.background = QColor(0xd0, 0xd0, 0xd0);
        }
        // instdrate and incalcnote turn red together when fbMinWageNoted finds its mark in the
        // row's note. This branch returns early, so the time and day rule never applies to these
        // two columns.
        if (column.fieldName == QLatin1String("instdrate") || column.fieldName == QLatin1String("incalcnote")) {
            const TField* note = ds.FindField(QStringLiteral("incalcnote"));
            if (note && fbMinWageNoted(ds.valueAt(row, note->Index()).AsString())) colors.foreground = Qt::red;
            return colors;
        }
        const bool time = column.fieldName == QLatin1String("calchm1");
        const bool days = column.fieldName == QLatin1String("calcworkday");
        // inmgubun decides the red text. With "0" calchm1 is red, with "1" calcworkday is red; for
        // example, a row with "1" shows its days red and its time in the default colour.
        const TField* type = (time || days) ? ds.FindField(QStringLiteral("inmgubun")) : nullptr;
        // Any other column, or a set without inmgubun, keeps the default text colour.
        if (!type) return colors;
        const QString t = ds.valueAt(row, type->Index()).AsString();
        if ((time && t == QLatin1String("0")) || (days && t == QLatin1String("1"))) colors.foreground = Qt::red;
        return colors;
    });

    // A reload, a close or an edited row all recompute the footer totals.
    connect(&cdsIpmIcCom, &TClientDataSet::afterReset, this, &TfrmIpmIcPay::pUpdateTotals);
    connect(&cdsIpmIcCom, &TClientDataSet::rowChanged, this, &TfrmIpmIcPay::pUpdateTotals);
    connect(mdbgPay, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { mdbgPayDblClick(index.row(), index.column()); });
    connect(mdbgPay, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { mdbgPayCellClick(index.row(), index.column()); });
}

// Negative when the field has no grid column, as for a column leftOut dropped.
int TfrmIpmIcPay::fiColumnOf(const QString& field) const { return m_model->columnOfField(field); }

// Runs two queries on one temporary set. The first reads each employee's four flag strings for the
// cycle, and foCombineFlags combines them. The second reads the branch's five allowance names,
// their check values and five deduction names; with no settings row, foPayColumns gets a null
// names pointer. A failing query shows the error and leaves the titles and visibility as built.
// The connection is closed either way.
void TfrmIpmIcPay::pOpenColumns() {
    TMainLinks& links = frmMainLinks();
    try {
        TClientDataSet ds(nullptr, QStringLiteral("cdsColumns"));
        pTableOpenOrRaise(links.sckiTotal, ds, QStringLiteral("dstpFind1"),
                          PayRowSql::fsColumnFlagsSql(gsMId, gsHcode, m_cycle));
        QList<TPayColumnFlags> employees;
        for (ds.First(); !ds.Eof(); ds.Next())
            employees << TPayColumnFlags{ds.FieldByName(QStringLiteral("insudangt")).AsString(),
                                         ds.FieldByName(QStringLiteral("ingongt")).AsString(),
                                         ds.FieldByName(QStringLiteral("ininsurt")).AsString(),
                                         ds.FieldByName(QStringLiteral("intaxt")).AsString()};
        pTableOpenOrRaise(links.sckiTotal, ds, QStringLiteral("dstpFind1"), PayRowSql::fsPayConfSql(gsMId, gsHcode));
        TPayConfNames names;
        const bool haveNames = !ds.IsEmpty();
        // The haveNames test in the loop condition keeps the loop from reading fields of an empty
        // set.
        for (int k = 1; haveNames && k <= 5; ++k) {
            names.insuname[size_t(k - 1)] = ds.FieldByName(QStringLiteral("insuname%1").arg(k)).AsString();
            names.insuchk[size_t(k - 1)] = ds.FieldByName(QStringLiteral("insuchk%1").arg(k)).AsString();
            names.ingoname[size_t(k - 1)] = ds.FieldByName(QStringLiteral("ingoname%1").arg(k)).AsString();
        }
        for (const TPayColumn& c : foPayColumns(foCombineFlags(employees), haveNames ? &names : nullptr)) {
            const int col = m_model->columnOfField(c.field);
            if (col < 0) continue;
            m_model->column(col).title = c.title;
            m_model->column(col).visible = c.visible;
            mdbgPay->setColumnHidden(col, !c.visible);
        }
        // The titles were changed in the model's column records directly, so the header is told to
        // redraw every title.
        emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
    } catch (const std::exception& e) {
        pShowError(e);
    }
    links.SQLConnection1.Close();
}

// Sums the three calculated totals over every record by position, in 64-bit integers; while the
// set is inactive all three sums stay 0. For example, calcsil values of 1,200,000 and 800,000 give
// 2,000,000 in edtSumSil.
void TfrmIpmIcPay::pUpdateTotals() {
    qint64 sil = 0, gong = 0, tot = 0;
    if (cdsIpmIcCom.Active()) {
        const int fSil = cdsIpmIcCom.FieldByName(QStringLiteral("calcsil")).Index();
        const int fGong = cdsIpmIcCom.FieldByName(QStringLiteral("calcgong")).Index();
        const int fTot = cdsIpmIcCom.FieldByName(QStringLiteral("calctotkum")).Index();
        for (int p = 0; p < cdsIpmIcCom.RecordCount(); ++p) {
            sil += cdsIpmIcCom.valueAt(p, fSil).AsLargeInt();
            gong += cdsIpmIcCom.valueAt(p, fGong).AsLargeInt();
            tot += cdsIpmIcCom.valueAt(p, fTot).AsLargeInt();
        }
    }
    edtSumSil->setText(DisplayFormat::formatDecimal(kAmountFormat, TDecimal(sil)));
    edtSumGong->setText(DisplayFormat::formatDecimal(kAmountFormat, TDecimal(gong)));
    edtSumTotKum->setText(DisplayFormat::formatDecimal(kAmountFormat, TDecimal(tot)));
}

// The combo's second entry orders by number then name, and any other entry by name then number;
// pQuery passes the same choice into its SQL. The search text is cleared because it was typed for
// the earlier key.
void TfrmIpmIcPay::cbSearchChange() {
    const QString names = cbSearch->currentIndex() == 1 ? QStringLiteral("inswno;inname") : QStringLiteral("inname;inswno");
    try {
        cdsIpmIcCom.setIndexFieldNames(names);
    } catch (const std::exception& e) {
        pShowError(e);
    }
    edtSearch->clear();
    edtSearch->setFocus();
}

// FindNearest moves to the nearest row for the typed text in the current index's order. Empty
// text, an inactive set or an empty set leaves the current row where it is.
void TfrmIpmIcPay::edtSearchChange() {
    const QString text = edtSearch->text();
    if (text.isEmpty() || !cdsIpmIcCom.Active() || cdsIpmIcCom.IsEmpty()) return;
    try {
        cdsIpmIcCom.FindNearest({text});
    } catch (const std::exception& e) {
        pShowError(e);
    }
}

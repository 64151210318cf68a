/*
 * Shows the income tax table and the pension and health rates, one chosen version of each, without
 * writing anything. FormShow fills each version list and then shows its selection; each list's
 * change handler reshows only its own panel. Every step runs through fbShowErrors, so a failed
 * query reports its error and the next step still runs. After each round the shared SQLConnection1
 * is closed. cdstTemp is reused for the lookup queries, while cdstIcTax stays open as the grid's
 * data.
 */
#include "tfrmipmicboyun.h"

#include "boyunsql.h"
#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "payerror.h"
#include "tableopen.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

namespace {

// Kind codes passed to the SQL builders and used to choose between the health and pension panels.
const QString kHealth = QStringLiteral("B");
const QString kPension = QStringLiteral("Y");

// The decimal field reaches fnRateMilli through its text form.
TRateMilli rateOf(const TClientDataSet& ds, const QString& field) {
    return fnRateMilli(ds.FieldByName(field).AsDecimal().toString());
}

} // namespace

TfrmIpmIcBoyun::TfrmIpmIcBoyun(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcBoyun"));
    setWindowTitle(QStringLiteral("근로소득 간이세액표 및 건강보험/국민연금 요율"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();

    // These are connected after buildUi because the lists are created there.
    connect(cbDateT, &QComboBox::currentIndexChanged, this, [this] { cbDateTChange(); });
    connect(cbDateY, &QComboBox::currentIndexChanged, this, [this] { cbDateYChange(); });
    connect(cbdateB, &QComboBox::currentIndexChanged, this, [this] { cbdateBChange(); });

    pImeNameClear(this);
    FormShow();
}

// Only std::exception is caught; the return value tells whether the step ran to its end.
bool TfrmIpmIcBoyun::fbShowErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        pShowPayError(e);
        return false;
    }
}

void TfrmIpmIcBoyun::pOpen(TClientDataSet& dataset, const QString& provider, const QString& sql) {
    // A failure raises with the server's own message, so the user learns why the figures are missing.
    pTableOpenOrRaise(frmMainLinks().sckiTotal, dataset, provider, sql);
}

void TfrmIpmIcBoyun::FormShow() {
    PageControl1->setCurrentIndex(0);
    // Each list is filled before its version is shown, because the show step reads the current
    // text. Each step is wrapped separately, so a failure on the tax tab still lets the rate
    // panels load.
    fbShowErrors([this] { pFillVersions(cbDateT, BoyunSql::fsTaxVersionsSql(), QStringLiteral("tdate")); });
    fbShowErrors([this] { pShowTaxVersion(); });
    fbShowErrors([this] { pFillVersions(cbDateY, BoyunSql::fsRateVersionsSql(kPension), QStringLiteral("bydate")); });
    fbShowErrors([this] { pShowRateVersion(kPension); });
    fbShowErrors([this] { pFillVersions(cbdateB, BoyunSql::fsRateVersionsSql(kHealth), QStringLiteral("bydate")); });
    fbShowErrors([this] { pShowRateVersion(kHealth); });
    // The connection is closed once, after all six steps.
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcBoyun::pFillVersions(QComboBox* list, const QString& sql, const QString& field) {
    // Blocking signals keeps clear, addItem and setCurrentIndex from firing the change handler
    // mid-fill; callers show the version themselves afterwards.
    const QSignalBlocker quiet(list);
    list->clear();
    pOpen(cdstTemp, QStringLiteral("dstpFind1"), sql);
    for (cdstTemp.First(); !cdstTemp.Eof(); cdstTemp.Next())
        list->addItem(fsVersionText(cdstTemp.FieldByName(field).AsString()));
    cdstTemp.Close();
    // An empty result leaves no selection and disables the list, so the show steps return at index
    // −1.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    list->setEnabled(list->count() > 0);
}

void TfrmIpmIcBoyun::cbDateTChange() {
    fbShowErrors([this] { pShowTaxVersion(); });
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcBoyun::cbDateYChange() {
    fbShowErrors([this] { pShowRateVersion(kPension); });
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcBoyun::cbdateBChange() {
    fbShowErrors([this] { pShowRateVersion(kHealth); });
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcBoyun::pShowTaxVersion() {
    // Whatever the step reaches, the panel never shows another version's lines beside this grid.
    for (QWidget* line : pnlLine) line->hide();
    // The grid's data is closed before the early return, so a list with no version shows an empty
    // grid.
    cdstIcTax.Close();
    if (cbDateT->currentIndex() < 0) return;
    const QString version = fsVersionDigits(cbDateT->currentText());

    const QString sql = BoyunSql::fsTaxTableSql(version);
    // The table query's text is copied into the main form's Memo1.
    frmMainLinks().Memo1.setText(sql);
    pOpen(cdstIcTax, QStringLiteral("dstpOpen1"), sql);
    cdstIcTax.First();

    pOpen(cdstTemp, QStringLiteral("dstpFind1"), BoyunSql::fsHighIncomeSql(version));
    QList<THighIncomeRow> rows;
    for (cdstTemp.First(); !cdstTemp.Eof(); cdstTemp.Next())
        rows << THighIncomeRow{cdstTemp.FieldByName(QStringLiteral("tgkumk")).AsLargeInt(),
                               cdstTemp.FieldByName(QStringLiteral("thkumk")).AsLargeInt(),
                               cdstTemp.FieldByName(QStringLiteral("tkkumk")).AsLargeInt(),
                               rateOf(cdstTemp, QStringLiteral("tkrate1")), rateOf(cdstTemp, QStringLiteral("tkrate2"))};
    cdstTemp.Close();

    const THighIncomeLines lines = foHighIncomeLines(rows);
    // lblHkumk has one entry fewer than the other arrays because the closing line has no
    // upper-bound label, hence the guard on it.
    for (size_t i = 0; i < lines.size(); ++i) {
        lblGkumk[i]->setText(lines[i].lower);
        if (i < lblHkumk.size()) lblHkumk[i]->setText(lines[i].upper);
        lblFormula[i]->setText(lines[i].formula);
        pnlLine[i]->setVisible(lines[i].shown);
    }
}

void TfrmIpmIcBoyun::pClearRatePanel(const QString& kind) {
    const bool health = kind == kHealth;
    for (QLabel* l : health ? QList<QLabel*>{lblBGkumk, lblBHkumk, lblBRate1, lblBRate2, lblBRate3}
                            : QList<QLabel*>{lblYGkumk, lblYHkumk, lblYRate1, lblYRate2})
        l->clear();
}

void TfrmIpmIcBoyun::pShowRateVersion(const QString& kind) {
    // The panel is cleared first, so a missing version or row leaves blanks rather than the
    // previous version's figures.
    pClearRatePanel(kind);
    const bool health = kind == kHealth;
    QComboBox* list = health ? cbdateB : cbDateY;
    if (list->currentIndex() < 0) return;

    pOpen(cdstTemp, QStringLiteral("dstpFind1"), BoyunSql::fsRateRowSql(kind, fsVersionDigits(list->currentText())));
    if (cdstTemp.IsEmpty()) {
        cdstTemp.Close();
        return;
    }
    TBoyuntaxRow row;
    row.bygkumk = cdstTemp.FieldByName(QStringLiteral("bygkumk")).AsLargeInt();
    row.byhkumk = cdstTemp.FieldByName(QStringLiteral("byhkumk")).AsLargeInt();
    row.byrate1 = rateOf(cdstTemp, QStringLiteral("byrate1"));
    row.byrate2 = rateOf(cdstTemp, QStringLiteral("byrate2"));
    row.byrate3 = rateOf(cdstTemp, QStringLiteral("byrate3"));
    cdstTemp.Close();

    const TRatePanelTexts texts = foRatePanelTexts(row);
    // Only the health panel has a third rate.
    if (health) {
        lblBGkumk->setText(texts.gkumk);
        lblBHkumk->setText(texts.hkumk);
        lblBRate1->setText(texts.rate1);
        lblBRate2->setText(texts.rate2);
        lblBRate3->setText(texts.rate3);
    } else {
        lblYGkumk->setText(texts.gkumk);
        lblYHkumk->setText(texts.hkumk);
        lblYRate1->setText(texts.rate1);
        lblYRate2->setText(texts.rate2);
    }
}

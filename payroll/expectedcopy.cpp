/*
 * Copies expected amounts into paid amounts and counts rows that already have a paid amount, all
 * on an open dataset. The count reads stored values by position without moving the cursor. The
 * copy walks the cursor, edits and posts each changed row, and restores the record number at the
 * end.
 */
#include "expectedcopy.h"

#include "clientdataset.h"

namespace {

bool paidEmpty(const TField& f) { return f.IsNull() || f.AsLargeInt() == 0; }

} // namespace

int fiRowsWithPaidAmount(const TClientDataSet& rows) {
    if (!rows.Active()) return 0;
    // The field index is looked up once, and valueAt reads by record position.
    const int paid = rows.FieldByName(QStringLiteral("inkumsum")).Index();
    int n = 0;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        const TFieldValue& v = rows.valueAt(i, paid);
        if (!v.IsNull() && v.AsLargeInt() != 0) ++n;
    }
    return n;
}

int fiCopyExpectedToPaid(TClientDataSet& rows, bool all) {
    if (!rows.Active()) return 0;
    rows.CheckBrowseMode();
    const int current = rows.RecNo();
    int changed = 0;
    rows.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& expected = rows.FieldByName(QStringLiteral("inworkckum"));
        TField& paid = rows.FieldByName(QStringLiteral("inkumsum"));
        if (expected.IsNull() || (!all && !paidEmpty(paid))) continue;
        // A row whose paid amount already equals the expected one is neither edited nor counted.
        if (!paid.IsNull() && paid.AsLargeInt() == expected.AsLargeInt()) continue;
        rows.Edit();
        paid.SetAsInteger(expected.AsLargeInt());
        rows.Post();
        ++changed;
    }
    rows.setRecNo(current);
    rows.EnableControls();
    return changed;
}

/*
 * Walks every record of a dataset in the order shown and calls a step with each record as the
 * current one. The index is removed during the walk and restored afterwards, even when a step
 * throws. The user's record is made current again, and grid updates are held back throughout.
 */
#include "payrowrun.h"

#include "clientdataset.h"

#include <algorithm>
#include <vector>

TRowRunResult foRunRows(TClientDataSet& ds, const std::function<void()>& step,
                        const std::function<bool(int, int)>& progress) {
    TRowRunResult result;
    if (!ds.Active() || ds.IsEmpty()) return result;
    ds.CheckBrowseMode();
    result.total = ds.RecordCount();

    // The records in the order shown, then the index taken off so that posting a row does not
    // sort the whole set again; without an index the set is in record order.
    std::vector<int> shown(size_t(result.total));
    for (int p = 0; p < result.total; ++p) shown[size_t(p)] = ds.recordAt(p);
    // RecNo is 1-based. The record itself, not its position, is kept, so it can be found again
    // after the order is restored.
    const int currentRecord = ds.recordAt(ds.RecNo() - 1);
    std::vector<int> byRecord = shown;
    // Without an index, a record's position is its rank among the sorted record numbers. Example:
    // records 7, 3 and 9 sit at positions 1, 0 and 2.
    std::sort(byRecord.begin(), byRecord.end());
    const auto positionOf = [&byRecord](int record) {
        return int(std::lower_bound(byRecord.begin(), byRecord.end(), record) - byRecord.begin());
    };

    const QString index = ds.IndexFieldNames();
    ds.DisableControls();
    const auto restore = [&] {
        ds.CheckBrowseMode();
        ds.setIndexFieldNames(index);
        for (int p = 0; p < ds.RecordCount(); ++p)
            if (ds.recordAt(p) == currentRecord) {
                ds.setRecNo(p + 1);
                break;
            }
        ds.EnableControls();
    };
    try {
        if (!index.isEmpty()) ds.setIndexFieldNames(QString());
        for (const int record : shown) {
            // setRecNo is 1-based, hence the +1.
            ds.setRecNo(positionOf(record) + 1);
            step();
            // Posts the step's edits before the walk moves to the next record.
            ds.CheckBrowseMode();
            ++result.done;
            // A stop requested after the last row does not count as cancelling.
            if (progress && !progress(result.done, result.total) && result.done < result.total) {
                result.cancelled = true;
                break;
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

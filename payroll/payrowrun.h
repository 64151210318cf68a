// Running a step over every row of a pay row set, as "예상금액계산" and "보험/세금계산" do: in the
// order the rows are shown, with the grid's updates held back until the last row, without
// re-sorting the set after each row, reporting progress, and stopping between rows when asked.
#pragma once

#include <functional>

class TClientDataSet;

struct TRowRunResult {
    int done = 0;   // rows whose step finished
    int total = 0;
    bool cancelled = false;
};

// The progress callback gets the rows done and the total after each row and returns false to
// stop there. An exception of a step ends the run at that row and reaches the caller; rows done
// before it keep their changes. The set's order and current row are restored afterwards.
TRowRunResult foRunRows(TClientDataSet& ds, const std::function<void()>& step,
                        const std::function<bool(int done, int total)>& progress = {});

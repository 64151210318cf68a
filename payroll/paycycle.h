// The three pay cycles and what the pay screens say and write differently for each: the cycle
// code of inpay.inpaygubn, the work-time variant, and the texts of the pay-row commands.
#pragma once

#include "pivotcolumns.h"

#include <QString>

enum class TPayCycle { Daily, Weekly, Monthly };

// inpaygubn: "0" daily, "1" weekly, "2" monthly.
QString fsCycleCode(TPayCycle cycle);
TWorkVariant foCycleVariant(TPayCycle cycle);

// The question of a receive into a pay date without rows.
QString fsReceiveQuestion(TPayCycle cycle);
// The copy panel's kind line.
QString fsCopyKindLine(TPayCycle cycle);
// The refusal of a copy before a query.
QString fsCopyNeedsQuery(TPayCycle cycle);
// The export file's name before the pay date.
QString fsExportPrefix(TPayCycle cycle);
// The pay screen's window title.
QString fsPayScreenTitle(TPayCycle cycle);
// The pay date list: its button and its title.
QString fsPayDateButtonText(TPayCycle cycle);
QString fsPayDateListTitle(TPayCycle cycle);

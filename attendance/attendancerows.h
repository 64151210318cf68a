// The inputs of the two daily lists' computed fields, read from the current record of the list
// dataset (a missing time is a null QDateTime, a missing period 00:00).
#pragma once

#include "dailystatus.h"
#include "dailywork.h"

class TClientDataSet;

TDailyStatusInput foDailyStatusInput(const TClientDataSet& ds);
TDailyWorkInput foDailyWorkInput(const TClientDataSet& ds);

// Fills the calculated fields of the lists; called from their datasets' OnCalcFields.
void pCalcDailyStatusFields(TClientDataSet& ds);
void pCalcDailyWorkFields(TClientDataSet& ds);

// Defines those calculated fields on a closed dataset.
void pAddDailyStatusCalcFields(TClientDataSet& ds);
void pAddDailyWorkCalcFields(TClientDataSet& ds);

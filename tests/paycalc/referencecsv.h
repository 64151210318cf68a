// The reference tax table and rate rows as the pay calculation receives them, read from the
// project's own CSV files (db/reference, found through ORV_SOURCE_DIR).
#pragma once

#include "insurance.h"
#include "taxcalc.h"

#include <QList>

QList<TIntaxRow> loadIntaxCsv();
QList<TBoyuntaxRow> loadBoyuntaxCsv();

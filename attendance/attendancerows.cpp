/*
 * Reads the current records of the two daily lists into the input structs of the daily status and
 * daily work calculations. It writes their results into the lists' calculated string fields and
 * defines those fields. Reads use FindField and tolerate absent columns. Writes use FieldByName,
 * so the pCalc functions need the fields that the matching pAdd functions define.
 */
#include "attendancerows.h"

#include "clientdataset.h"
#include "timeconfrow.h"

namespace {

QDateTime stamp(const TClientDataSet& ds, const char* name) {
    const TField* f = ds.FindField(QString::fromLatin1(name));
    // A missing column and a null value both give an invalid QDateTime, which the calculations
    // take as no time.
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

QString text(const TClientDataSet& ds, const char* name) {
    const TField* f = ds.FindField(QString::fromLatin1(name));
    // A missing column reads as empty text.
    return f ? f->AsString() : QString();
}

void set(TClientDataSet& ds, const char* name, const QString& value) {
    // Writes look the field up with FieldByName, so the field must have been defined by the
    // matching pAdd function.
    ds.FieldByName(QString::fromLatin1(name)).SetAsString(value);
}

} // namespace

TDailyStatusInput foDailyStatusInput(const TClientDataSet& ds) {
    TDailyStatusInput in;
    in.indgubun = text(ds, "indgubun");
    in.indate = text(ds, "indate");
    in.inworkt = text(ds, "inworkt");
    in.in1 = stamp(ds, "in1");
    in.out1 = stamp(ds, "out1");
    in.works = foWorkPeriods(ds);
    return in;
}

TDailyWorkInput foDailyWorkInput(const TClientDataSet& ds) {
    TDailyWorkInput in;
    in.in1 = stamp(ds, "in1");
    in.out1 = stamp(ds, "out1");
    in.inintimew = stamp(ds, "inintimew");
    in.inouttimew = stamp(ds, "inouttimew");
    in.inworkt = text(ds, "inworkt");
    in.inrestt = text(ds, "inrestt");
    in.works = foWorkPeriods(ds);
    in.rests = foRestPeriods(ds);
    return in;
}

void pCalcDailyStatusFields(TClientDataSet& ds) {
    // Computes from the record being calculated and stores its six results as text; calcgb3 and
    // calcgb4 are never written.
    const TDailyStatus s = foDailyStatus(foDailyStatusInput(ds));
    set(ds, "calcwork", s.calcwork);
    set(ds, "calcworkday", s.calcworkday);
    set(ds, "calcin", s.calcin);
    set(ds, "calcout", s.calcout);
    set(ds, "calcgb1", s.calcgb1);
    set(ds, "calcgb2", s.calcgb2);
}

// Reads the time, corrected-time, period and work/rest fields of the record and writes the four
// daily work results.
void pCalcDailyWorkFields(TClientDataSet& ds) {
    const TDailyWork w = foDailyWork(foDailyWorkInput(ds));
    set(ds, "calcin", w.calcin);
    set(ds, "calcout", w.calcout);
    set(ds, "calchm", w.calchm);
    set(ds, "calchmw", w.calchmw);
}

// Runs on a closed dataset; every name that pCalcDailyStatusFields writes must be in this list.
void pAddDailyStatusCalcFields(TClientDataSet& ds) {
    // calcgb3 and calcgb4 belong to the list's shape but this screen leaves them empty.
    for (const char* name : {"calcwork", "calcworkday", "calcin", "calcout", "calcgb1", "calcgb2", "calcgb3", "calcgb4"})
        ds.AddCalcField(QString::fromLatin1(name), ftString);
}

// The four names match exactly those that pCalcDailyWorkFields writes.
void pAddDailyWorkCalcFields(TClientDataSet& ds) {
    for (const char* name : {"calcin", "calcout", "calchm", "calchmw"}) ds.AddCalcField(QString::fromLatin1(name), ftString);
}

// Which optional columns of a pay grid are shown and what they are titled: the allowance,
// deduction, insurance and tax columns follow the flags of the cycle's employees, the allowance
// and deduction titles the branch's pay settings.
#pragma once

#include <QList>
#include <QString>

#include <array>

struct TPayColumnFlags {
    QString insudangt, ingongt, ininsurt, intaxt;
};

// A column is shown when any employee's flag asks for it (character k = "1"), so an allowance
// that only one employee has still gets its column.
TPayColumnFlags foCombineFlags(const QList<TPayColumnFlags>& employees);

// The branch's names from inpayconf; absent when the branch has none.
struct TPayConfNames {
    std::array<QString, 5> insuname, insuchk, ingoname;
};

struct TPayColumn {
    QString field;  // insu1 .. insu5, ingo1 .. ingo5, ininsh, ininsnp, ininso, ininse, inintax, inintax1
    QString title;
    bool visible = false;
};

// The sixteen optional columns in grid order with their visibility and titles. Default titles
// are "수당k" and "공제k"; a shown allowance with a name is titled name + " 과세" (tax kind "0" or
// empty) or name + " 비과세" ("1", "2"), a shown deduction with a name by the name.
QList<TPayColumn> foPayColumns(const TPayColumnFlags& flags, const TPayConfNames* names);

// The printed wage statement: one portrait A4 page per employee, Hangul in Noto Sans CJK (which
// embeds in the PDF), amounts right-aligned with separators. Long names wrap and wide amounts
// shrink to their cell, and a page whose content runs long is scaled to fit: nothing is clipped.
#pragma once

#include "payslip.h"

class QPainter;
class QPrinter;

// The logical page every statement is laid out on (A4 at 96 dots per inch), scaled to the
// printer's paint area.
inline constexpr int kPayslipPageW = 794;
inline constexpr int kPayslipPageH = 1123;

// One statement on the logical page.
void pPaintPayslip(QPainter& painter, const TPayslip& slip);

// Every statement on a page of its own, in the list's order.
void pPrintPayslips(QPrinter& printer, const QList<TPayslip>& slips);

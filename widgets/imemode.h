// The keyboard input language of fields, through Qt's input-method hints: Korean (the input
// method's own mode) or Latin.
#pragma once

class QWidget;

// 1: the field prefers the input method's native (Korean) mode, i.e. any Latin preference is
// taken away; 0: the field prefers Latin input (Qt::ImhPreferLatin); other values do nothing.
// Nothing happens for a widget that takes no input-method input.
void pHanEngMode(int A_mode, QWidget* Handle);

// Takes every per-field language preference (Qt::ImhPreferLatin, Qt::ImhLatinOnly) off the
// grids, line edits, combo boxes, text and spin fields on the form (the form itself included),
// so that each follows the user's current input method. Other hints stay: password fields keep
// theirs.
void pImeNameClear(QWidget* oForm);

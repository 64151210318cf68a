/*
 * Builds the form fields the screens share. foEdit names a line edit and sets its limits, and
 * foPasswordEdit builds on it to mask the text. pFitEditTo raises an edit's minimum width to fit a
 * sample text, and foDots makes the chooser button.
 */
#include "formfields.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

QLineEdit* foEdit(QWidget* parent, const QString& name, int maxLength, int minWidth) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // A zero or negative value leaves the widget's own default in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    if (minWidth > 0) e->setMinimumWidth(minWidth);
    return e;
}

QLineEdit* foPasswordEdit(QWidget* parent, const QString& name, int maxLength, int minWidth) {
    QLineEdit* e = foEdit(parent, name, maxLength, minWidth);
    e->setEchoMode(QLineEdit::Password);
    // '*' rather than the style's dot, as on the administrator bar.
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return e;
}

void pFitEditTo(QLineEdit* edit, const QString& sample) {
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // The line edit's own inner margin (2 each side), its frame, and a cursor's width of slack.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // For a sample 80 pixels wide, no text or contents margins and a frame of 1, the width is 80 +
    // 4 + 2 + 2 = 88.
    const int width = QFontMetrics(edit->font()).horizontalAdvance(sample) + 4 + text.left() + text.right() +
                      contents.left() + contents.right() + 2 * frame + 2;
    // This only ever widens: a larger minimum already set, such as foEdit's minWidth, is kept.
    edit->setMinimumWidth(qMax(edit->minimumWidth(), width));
}

QToolButton* foDots(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

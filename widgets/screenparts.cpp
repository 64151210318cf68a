/*
 * Builds the shared pieces of list screens: a command bar of three groups split by a fixed gap and
 * a stretch, a note line of labels, the margins, named radio buttons and untypeable spin boxes.
 */
#include "screenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

QHBoxLayout* foCommandBar(std::initializer_list<QWidget*> what, std::initializer_list<QWidget*> commands,
                          std::initializer_list<QWidget*> end, QWidget* panel) {
    auto* bar = new QHBoxLayout(panel);
    // A bar without a panel keeps the layout's default margins.
    if (panel) bar->setContentsMargins(0, 0, 0, 0);
    auto add = [bar](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            if (w) bar->addWidget(w);
    };
    add(what);
    bar->addSpacing(kCommandGap);
    add(commands);
    // The stretch pushes the end group to the far right.
    bar->addStretch();
    add(end);
    return bar;
}

QStatusBar* foNoteBar(QWidget* parent, std::initializer_list<QString> notes) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Stretch factor 1 on each label makes the notes share the width equally.
    for (const QString& n : notes) bar->addWidget(new QLabel(n, bar), 1);
    return bar;
}

void pScreenMargins(QLayout* layout, bool noteLine) {
    layout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, noteLine ? 0 : kScreenMargin);
}

QRadioButton* foRadio(const QString& caption, const QString& name, QWidget* parent) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QSpinBox* foArrowsOnly(QSpinBox* box) {
    // The line edit is the spin box's own child; without one the box is returned unchanged.
    if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return box;
}

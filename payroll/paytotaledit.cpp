/*
 * Creates a named, read-only, right-aligned QLineEdit of fixed width 130, parented to the given
 * widget.
 */
#include "paytotaledit.h"

#include <QLineEdit>

QLineEdit* foPayTotalEdit(QWidget* parent, const QString& objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(130);
    return e;
}

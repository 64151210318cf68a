/*
 * Adds two labels under the caption of the base day cell, pushed to the bottom by a stretch. The
 * day's count lines are written and read back through these labels.
 */
#include "tcaldaypanel.h"

#include <QLabel>
#include <QVBoxLayout>

TCalDayPanel::TCalDayPanel(const QString& name, QWidget* parent)
    : TDayPanel(name, Qt::AlignLeft | Qt::AlignTop, parent) {
    m_in = new QLabel(this);
    m_in->setObjectName(QStringLiteral("lblIn"));
    m_out = new QLabel(this);
    m_out->setObjectName(QStringLiteral("lblOut"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(0);
    // The base class creates and owns the caption label; this class only places it.
    layout->addWidget(captionLabel());
    layout->addStretch();
    layout->addWidget(m_in);
    layout->addWidget(m_out);
}

void TCalDayPanel::setLines(const QString& inLine, const QString& outLine) {
    m_in->setText(inLine);
    m_out->setText(outLine);
}

QString TCalDayPanel::inLine() const { return m_in->text(); }
QString TCalDayPanel::outLine() const { return m_out->text(); }

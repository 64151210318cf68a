#include "tcaldaypanel.h"

#include <QLabel>
#include <QVBoxLayout>

TCalDayPanel::TCalDayPanel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    QFont f = m_caption->font();
    f.setPointSize(16);
    m_caption->setFont(f);
    QPalette cp = m_caption->palette();
    cp.setColor(QPalette::WindowText, QColor(0xE1, 0xE9, 0xF0));
    m_caption->setPalette(cp);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_in = new QLabel(this);
    m_in->setObjectName(QStringLiteral("lblIn"));
    m_out = new QLabel(this);
    m_out->setObjectName(QStringLiteral("lblOut"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addStretch();
    layout->addWidget(m_in);
    layout->addWidget(m_out);
}

void TCalDayPanel::setCaption(const QString& caption) {
    m_caption->setText(caption);
    setToolTip(caption);
}

QString TCalDayPanel::caption() const { return m_caption->text(); }

void TCalDayPanel::setLines(const QString& inLine, const QString& outLine) {
    m_in->setText(inLine);
    m_out->setText(outLine);
}

QString TCalDayPanel::inLine() const { return m_in->text(); }
QString TCalDayPanel::outLine() const { return m_out->text(); }

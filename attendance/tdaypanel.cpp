/*
 * Builds the white boxed day cell and its caption label. This class sets no layout, so subclasses
 * place the label in their own layouts through captionLabel.
 */
#include "tdaypanel.h"

#include <QLabel>

TDayPanel::TDayPanel(const QString& name, Qt::Alignment captionAlignment, QWidget* parent) : QFrame(parent) {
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
    m_caption->setAlignment(captionAlignment);
}

void TDayPanel::setCaption(const QString& caption) {
    m_caption->setText(caption);
    // The tooltip always carries the same text as the caption.
    setToolTip(caption);
}

QString TDayPanel::caption() const { return m_caption->text(); }

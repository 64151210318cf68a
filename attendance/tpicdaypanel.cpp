#include "tpicdaypanel.h"

#include <QGridLayout>
#include <QLabel>

TPicDayPanel::TPicDayPanel(const QString& name, const QString& imageName, QWidget* parent) : QFrame(parent) {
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
    m_caption->setAlignment(Qt::AlignCenter);

    m_image = new QLabel(this);
    m_image->setObjectName(imageName);
    m_image->setScaledContents(true);
    m_image->setMinimumSize(1, 1);

    // Both in one grid cell: the photo, added last, lies over the caption.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_caption, 0, 0);
    layout->addWidget(m_image, 0, 0);
}

void TPicDayPanel::setCaption(const QString& caption) {
    m_caption->setText(caption);
    setToolTip(caption);
}

QString TPicDayPanel::caption() const { return m_caption->text(); }

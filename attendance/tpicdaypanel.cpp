#include "tpicdaypanel.h"

#include <QGridLayout>
#include <QLabel>

TPicDayPanel::TPicDayPanel(const QString& name, const QString& imageName, QWidget* parent)
    : TDayPanel(name, Qt::AlignCenter, parent) {
    m_image = new QLabel(this);
    m_image->setObjectName(imageName);
    m_image->setScaledContents(true);
    m_image->setMinimumSize(1, 1);

    // Both in one grid cell: the photo, added last, lies over the caption.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(captionLabel(), 0, 0);
    layout->addWidget(m_image, 0, 0);
}

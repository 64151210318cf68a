// One day cell of the personal photo calendar: the MM/DD caption in large light type behind a
// stretched photo of that day.
#pragma once

#include "tdaypanel.h"

class QLabel;

class TPicDayPanel : public TDayPanel {
    Q_OBJECT
public:
    // name "pnlCal" + column + row; the photo label is imageName ("imgCal" + column + row).
    TPicDayPanel(const QString& name, const QString& imageName, QWidget* parent = nullptr);

    // The photo label, empty when the day has no photo.
    QLabel* image() const { return m_image; }

private:
    QLabel* m_image;
};

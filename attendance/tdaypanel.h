// A day cell of a month calendar: a white box with the MM/DD caption in large light type. The
// calendars differ only in what they show with the caption.
#pragma once

#include <QFrame>

class QLabel;

class TDayPanel : public QFrame {
    Q_OBJECT
public:
    // Caption and hint.
    void setCaption(const QString& caption);
    QString caption() const;

protected:
    TDayPanel(const QString& name, Qt::Alignment captionAlignment, QWidget* parent);
    QLabel* captionLabel() const { return m_caption; }

private:
    QLabel* m_caption;
};

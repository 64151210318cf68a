// One day cell of the head-count calendar: the MM/DD caption in large light type, and under it
// the day's check-in and check-out count lines.
#pragma once

#include "tdaypanel.h"

class QLabel;

class TCalDayPanel : public TDayPanel {
    Q_OBJECT
public:
    explicit TCalDayPanel(const QString& name, QWidget* parent = nullptr);

    // The two count lines; empty texts clear them.
    void setLines(const QString& inLine, const QString& outLine);
    QString inLine() const;
    QString outLine() const;

private:
    QLabel* m_in;
    QLabel* m_out;
};

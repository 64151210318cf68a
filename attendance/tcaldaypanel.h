// One day cell of the head-count calendar: the MM/DD caption in large light type, and under it
// the day's check-in and check-out count lines.
#pragma once

#include <QFrame>

class QLabel;

class TCalDayPanel : public QFrame {
    Q_OBJECT
public:
    explicit TCalDayPanel(const QString& name, QWidget* parent = nullptr);

    // Caption and hint.
    void setCaption(const QString& caption);
    QString caption() const;
    // The two count lines; empty texts clear them.
    void setLines(const QString& inLine, const QString& outLine);
    QString inLine() const;
    QString outLine() const;

private:
    QLabel* m_caption;
    QLabel* m_in;
    QLabel* m_out;
};

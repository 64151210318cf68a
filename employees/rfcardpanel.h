// "RFCard 선택": the panel listing one day's card taps of the branch with the photo of the
// current tap. Normally hidden; the register shows it under its card button and answers its
// buttons.
#pragma once

#include <QFrame>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TClientDataSet;
class TDataSetModel;

class TRfCardPanel : public QFrame {
    Q_OBJECT
public:
    // The grid shows `taps` (the register's cdstRfcard), read only.
    TRfCardPanel(TClientDataSet* taps, QWidget* parent);

    // Shows the panel under `anchor`, against the right edge of the parent.
    void popup(QWidget* anchor);

    QDateEdit* dtpRfCard;
    QLineEdit* edtRfcard;
    QPushButton* btnrfFind;
    QTableView* grdRfcard;
    QLabel* imgrfcard;
    QPushButton* btnSelrfcard;
    QPushButton* btnrfClose;
    TDataSetModel* model;
};

// The controls of "직원관리" and their layout: the list on the left, the editor on the right,
// the calendar and tap-list panels above both. Control names are the form's component names.
#pragma once

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;
class QAction;
class TCalendarPanel;
class TCheckListBox;
class TClientDataSet;
class TDataSetModel;
class TKumkEdit;
class TRadioGroup;
class TRfCardPanel;

struct TIcMastUi {
    // Builds every control on `form`; the list grid shows `list`, the tap grid `taps`.
    void setup(QWidget* form, TClientDataSet* list, TClientDataSet* taps);

    // List half.
    QWidget* pnlList;
    QComboBox* cbbFilter;   // "전체", "재직자", "퇴직자"
    QComboBox* ComboBox1;   // "직원이름", "직원번호"
    QLineEdit* edtSearch;
    QPushButton* Button1;   // "조회"
    QTableView* dbgIcMast;
    TDataSetModel* listModel;

    // Editor half.
    QWidget* pnlEdit;
    QLineEdit *edtName, *edtEname, *edtjuno, *edtSwno, *edtIdCode, *edtRfCard1, *edtHp, *edtIdate, *edtOdate,
        *edtBirth, *edtPname, *edtDname, *edtzip, *edtAddr1, *edtAddr2, *edtBank, *edtBankNo;
    TKumkEdit* edtMoney;
    QToolButton *sbtnSwno, *sbtnIn, *sbtnOut, *sbtnBirth, *Sphcode, *sbtnrfcard;
    QRadioButton *rbM, *rbF, *rbK, *rbFo;
    QButtonGroup *genderGroup, *nationGroup;
    TRadioGroup *rgpay, *rgpaygb, *rgworkday;
    TCheckListBox *clbWeek, *clbWorkT, *clbRestT, *clbSudangt, *clbGongt, *clbInsurt, *clbTaxt;
    QComboBox* cbbu;
    QLabel* imgphoto;
    QAction* mnuPhotoInit;  // "사진 초기화"
    QPushButton *btnApp, *Button3, *btnDel, *Button6;

    // Panels.
    TCalendarPanel* pnlCalendar;
    TRfCardPanel* pnlRfcard;
};

// "직원관리": the employee register of the current branch. On the left the list of the branch's
// employees (filtered, sorted locally, searched as typed), on the right the editor of the chosen
// employee with the work and pay options, the RF card taken from a day's taps and the photo.
//
// Event handlers carry the form's names and are public so tests can drive them; each shows an
// error of the server as a message box and drops the member's connection afterwards.
#pragma once

#include "clientdataset.h"
#include "icmastui.h"
#include "icmastvalues.h"
#include "takentap.h"

#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;
class TCheckListBox;
struct TGuardStep;

class TfrmIpmIcMast : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcMast(QWidget* parent = nullptr);
    ~TfrmIpmIcMast() override;

    TClientDataSet cdstIcMast{nullptr, QStringLiteral("cdstIcMast")};  // the list
    TClientDataSet cdstSql{nullptr, QStringLiteral("cdstSql")};        // single statements, lookups
    TClientDataSet cdstRfcard{nullptr, QStringLiteral("cdstRfcard")};  // the tap list
    TClientDataSet cdstPic{nullptr, QStringLiteral("cdstPic")};        // the employee's photo
    TIcMastUi ui;

    // Set-up: clears the editor and fills the period and item lists from the branch settings.
    void FormCreate();
    // Clears the editor's personal fields, choices and day flags, and the photo.
    void pInit();

    void Button1Click();        // "조회"
    void ComboBox1Change();     // sort choice
    void edtSearchChange();
    void cdstIcMastAfterScroll();
    void btnAppClick();         // "추가"
    void sbtnSwnoClick();       // "자동생성"
    void Button3Click();        // "저장"
    void btnDelClick();         // "삭제"
    void Button6Click();        // "닫기"
    void sbtnInClick(QToolButton* sender);  // the date buttons
    void SphcodeClick();        // postal address button

    // The check lists' guards, after the user toggled item `index`.
    void clbWorkTClickCheck(int index);
    void clbRestTClickCheck(int index);
    void clbSudangtClickCheck(int index);
    void clbGongtClickCheck(int index);
    void clbTaxtClickCheck(int index);
    void rgworkdayClick();

    // RF card and photo.
    void sbtnrfcardClick();     // "검색" beside the card field
    void btnrfFindClick();      // "검색" in the tap panel
    void cdstRfcardAfterScroll();
    void btnSelrfcardClick();   // "선택"
    void btnrfCloseClick();     // "닫기" of the tap panel
    void pPhotoView();
    void mnuPhotoInitClick();   // "사진 초기화"

    bool isAdding() const { return m_adding; }
    // The tap taken over for the employee in the editor, which the next save stores.
    const std::optional<TTakenTap>& takenTap() const { return m_takenTap; }

private:
    // Runs a handler: an error reaches the user as a message box; the outermost handler drops
    // the member's connection afterwards.
    void guarded(const std::function<void()>& action);
    bool pSave(bool fromClose);
    void pCloseScreen();

    TIcMastValues foEditorValues() const;
    void pSetEditorValues(const TIcMastValues& v);
    TListCounts listCounts() const;
    void pSetBrowsing();
    void pSetPanelOpen(bool open);
    void pResetTap();
    void pApplyGuard(TCheckListBox* list, const QList<TGuardStep>& steps);
    void pOpenCalendar(QToolButton* button);
    void pConnectSignals();

    bool m_adding = false;
    std::optional<TTakenTap> m_takenTap;
    // A card the user agreed to take over from another employee of the branch.
    QString m_takeOverCard;
    // The stored photo is there but could not be shown: an empty box must not erase it.
    bool m_storedPhotoUnreadable = false;
    QLineEdit* m_calendarTarget = nullptr;
    int m_depth = 0;
};

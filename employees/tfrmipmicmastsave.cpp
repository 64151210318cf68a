// "직원관리": saving, deleting and closing.
#include "tfrmipmicmast.h"

#include "checklistbox.h"
#include "errortext.h"
#include "icmastwriter.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "savechecks.h"
#include "session.h"
#include "text.h"
#include "screenframe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TfrmIpmIcMast::Button3Click() {
    // guarded catches whatever pSave lets through and closes the connection afterwards.
    guarded([this] { pSave(false); });
}

bool TfrmIpmIcMast::pSave(bool fromClose) {
    // Read once: this same snapshot is checked, prepared and written.
    const TIcMastValues shown = foEditorValues();
    const TSaveCheck check = foSaveInputCheck(shown, cdstIcMast.Active(), m_adding);
    if (!check.ok()) {
        fnMsgBox(check.message, QString(), MsgBox::OK);
        QWidget* focus = nullptr;
        // A failed check moves focus to the widget it concerns; None only shows the message.
        switch (check.focus) {
        case TSaveFocus::Name: focus = ui.edtName; break;
        case TSaveFocus::Swno: focus = ui.edtSwno; break;
        case TSaveFocus::BtnApp: focus = ui.btnApp; break;
        case TSaveFocus::Birth: focus = ui.edtBirth; break;
        case TSaveFocus::Idate: focus = ui.edtIdate; break;
        case TSaveFocus::Odate: focus = ui.edtOdate; break;
        case TSaveFocus::Juno: focus = ui.edtjuno; break;
        case TSaveFocus::RfCard: focus = ui.edtRfCard1; break;
        case TSaveFocus::None: break;
        }
        if (focus) focus->setFocus();
        return false;
    }

    // Receives the same empty-work-list flag that Button6Click passes to its comparison.
    const TIcMastValues v = foIcMastPrepared(shown, ui.clbWorkT->Count() == 0);
    TIcMastWriter writer(frmMainLinks().sckiTotal, cdstSql);
    try {
        if (!v.rfcard.isEmpty() &&
            writer.fbCardTakenElsewhere(gsHcode, v.swno, v.rfcard, v.rfcard == m_takeOverCard)) {
            fnMsgBox(ksCardTakenMsg, QString(), MsgBox::OK);
            ui.edtRfCard1->setFocus();
            return false;
        }
        // The question comes after every check, so answering No writes nothing.
        if (fnMsgBox(ksSaveAskMsg, ksSaveCaption, MsgBox::YesNo) != MsgBox::IdYes) return false;

        TIcMastSave s;
        s.mid = gsMId;
        s.hcode = gsHcode;
        s.values = v;
        s.adding = m_adding;
        // True only when updating, a resignation date is entered, and the list row's inonal is
        // still empty.
        s.resigningNow = !m_adding && !v.odate.isEmpty() && cdstIcMast.Active() && !cdstIcMast.IsEmpty() &&
                         fbEmpty(cdstIcMast.FieldByName(QStringLiteral("inonal")).AsString());
        s.tap = m_takenTap;
        // An empty box counts as a removal only when it does not hide an unreadable stored photo.
        s.photoEmpty = ui.imgphoto->pixmap().isNull() && !m_storedPhotoUnreadable;
        // An image problem comes back as text rather than an exception, so the save still
        // completes and the message is shown afterwards.
        const QString imageProblem = writer.pWrite(s);

        frmMainLinks().SQLConnection1.Close();
        // The tap and the card take-over belonged to this save.
        pResetTap();
        m_takeOverCard.clear();
        // Add mode itself ends when the reload scrolls to a row or finds none.
        ui.btnApp->setEnabled(true);
        ui.btnDel->setEnabled(true);
        if (!imageProblem.isEmpty()) fnMsgBox(imageProblem, QString(), MsgBox::OK);
    } catch (const std::exception& e) {
        // The error is shown and false is returned, so a close that asked to save keeps the screen
        // open.
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return false;
    }
    // From 닫기 the screen closes; otherwise 조회 reloads the list, including the saved row.
    if (fromClose)
        pCloseScreen();
    else
        Button1Click();
    return true;
}

void TfrmIpmIcMast::btnDelClick() {
    guarded([this] {
        if (!cdstIcMast.Active()) {
            fnMsgBox(QStringLiteral(" 조회 작업 후 직원을 선택하여 삭제 할 수 있습니다."), QString(), MsgBox::OK);
            return;
        }
        if (cdstIcMast.IsEmpty()) {
            fnMsgBox(QStringLiteral("삭제 할 내용이 없습니다."), QString(), MsgBox::OK);
            return;
        }
        if (fnMsgBox(QStringLiteral(" 해당 직원을 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgBox::YesNoDefaultNo) !=
            MsgBox::IdYes)
            return;
        // Deletes by the editor's trimmed number; the number edit is locked while browsing, so it
        // matches the selected row.
        TIcMastWriter(frmMainLinks().sckiTotal, cdstSql).pDelete(gsMId, gsHcode, fsTrim(ui.edtSwno->text()));
        ui.btnApp->setEnabled(true);
        // The reload either scrolls to another row or clears the editor.
        Button1Click();
    });
}

void TfrmIpmIcMast::Button6Click() {
    guarded([this] {
        if (!cdstIcMast.Active()) {
            pCloseScreen();
            return;
        }
        // Compares the editor with the row as it would be shown; any difference asks whether to
        // save.
        const QStringList changed = foIcMastDifferences(foEditorValues(), foIcMastRowValues(cdstIcMast, listCounts()),
                                                        ui.clbWorkT->Count() == 0);
        if (!changed.isEmpty() &&
            fnMsgBox(QStringLiteral("변경 사항이 있을 경우 저장버튼을 눌러야 저장됩니다."), QStringLiteral("확인!!"),
                     MsgBox::YesNo) == MsgBox::IdYes) {
            // When a check fails or the user declines, pSave returns false and the screen stays
            // open.
            pSave(true);  // closes the screen when it saved
            return;
        }
        // Reached with no changes, or when the user answers No, which closes without saving.
        pCloseScreen();
    });
}

void TfrmIpmIcMast::pCloseScreen() {
    // Inside the main window the frame closes, and takes the screen with it.
    ::pCloseScreen(this);
}

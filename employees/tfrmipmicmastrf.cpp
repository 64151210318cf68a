// "직원관리": the RF card tap list, taking a card over, and the employee photo.
#include "tfrmipmicmast.h"

#include "dates.h"
#include "imageediting.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "photosql.h"
#include "picture.h"
#include "rfcardpanel.h"
#include "session.h"
#include "tableopen.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TfrmIpmIcMast::sbtnrfcardClick() {
    guarded([this] {
        // The tap panel needs a row shown in the editor.
        if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) {
            fnMsgBox(QStringLiteral("자료를 선택한 후 검색을 누르세요"), QString(), MsgBox::OK);
            return;
        }
        // The panel opens on today's taps, with fsToday read as yyyyMMdd.
        ui.pnlRfcard->dtpRfCard->setDate(QDate::fromString(fsToday(), QStringLiteral("yyyyMMdd")));
        ui.pnlRfcard->popup(ui.sbtnrfcard);
        // The list and editor stay disabled until btnrfCloseClick re-enables them.
        pSetPanelOpen(true);
    });
}

void TfrmIpmIcMast::btnrfFindClick() {
    guarded([this] {
        // Filters by the day in the panel and the trimmed card text; the statement names the
        // device database's server, while the connection stays sckiTotal.
        const QString sql = fsTapListSql(gsBLACKDBSERVERIP, gsMId, gsHcode,
                                         ui.pnlRfcard->dtpRfCard->date().toString(QStringLiteral("yyyyMMdd")),
                                         ui.pnlRfcard->edtRfcard->text().trimmed());
        frmMainLinks().Memo1.setText(sql);
        // Opened directly rather than through fbTableOpen, so that an unreachable device-event
        // server reaches the user with its own message; the panel stays open.
        cdstRfcard.Close();
        // The preview is cleared before opening, so a failed open shows no stale picture.
        ui.pnlRfcard->imgrfcard->clear();
        cdstRfcard.setRemoteServer(&frmMainLinks().sckiTotal);
        cdstRfcard.setProviderName(QStringLiteral("dstpOpen3"));
        cdstRfcard.setCommandText(sql);
        cdstRfcard.Open();
    });
}

void TfrmIpmIcMast::cdstRfcardAfterScroll() {
    guarded([this] {
        QLabel* box = ui.pnlRfcard->imgrfcard;
        // Cleared first, so a tap without a readable photo never shows the previous tap's.
        box->clear();
        if (!cdstRfcard.Active() || cdstRfcard.IsEmpty()) return;
        const TField& pic = cdstRfcard.FieldByName(QStringLiteral("beinpic"));
        // A null photo leaves the box empty.
        if (!pic.IsNull()) pImageEditing(pic.AsBytes(), box);
    });
}

void TfrmIpmIcMast::btnSelrfcardClick() {
    guarded([this] {
        if (!cdstRfcard.Active() || cdstRfcard.IsEmpty()) {
            fnMsgBox(QStringLiteral("선택된 자료가 없습니다."), QString(), MsgBox::OK);
            return;
        }
        const QString code = cdstRfcard.FieldByName(QStringLiteral("beidcode")).AsString();
        // A tap without a card code is ignored without a message.
        if (code.isEmpty()) return;
        // The owner check is skipped when the card is already in the editor, which keeps any
        // earlier take-over decision.
        if (code != ui.edtRfCard1->text()) {
            fbTableOpen(frmMainLinks().sckiTotal, cdstSql, QStringLiteral("dstpFind1"),
                        fsCardOwnerSql(gsMId, gsHcode, code));
            // Any row means fsCardOwnerSql found another holder of the code in the branch.
            const bool held = !cdstSql.IsEmpty();
            if (held) {
                const QString text = QStringLiteral("[") + cdstSql.FieldByName(QStringLiteral("inswno")).AsString() +
                                     QStringLiteral("]") + cdstSql.FieldByName(QStringLiteral("inname")).AsString() +
                                     QStringLiteral("에게 등록된 카드번호입니다.") + QStringLiteral("\r") +
                                     QStringLiteral("기존 직원의 카드번호는 초기화됩니다. ") + QStringLiteral("\r") +
                                     QStringLiteral("진행하시겠습니까?");
                cdstSql.Close();
                // Answering No leaves the card field, the tap and the take-over as they were.
                if (fnMsgBox(text, QStringLiteral("카드등록"), MsgBox::YesNo) != MsgBox::IdYes) return;
            }
            // Closed on this path too, since a card nobody holds skips the close above.
            cdstSql.Close();
            // The save lets the card go to this employee, freeing it within the branch.
            m_takeOverCard = held ? code : QString();
        }
        ui.edtRfCard1->setText(code);

        TTakenTap tap;
        tap.beinal = cdstRfcard.FieldByName(QStringLiteral("beinal")).AsString();
        tap.beidcode = code;
        tap.gname = cdstRfcard.FieldByName(QStringLiteral("gname")).AsString();
        tap.beintime = cdstRfcard.FieldByName(QStringLiteral("beintime")).AsDateTime();
        tap.photo = cdstRfcard.FieldByName(QStringLiteral("beinpic")).AsBytes();
        ui.imgphoto->clear();
        // The tap's photo replaces the editor's photo. The flag is reset because the box now shows
        // a readable picture or nothing.
        if (!tap.photo.isEmpty()) pImageEditing(tap.photo, ui.imgphoto);
        m_storedPhotoUnreadable = false;
        // Stored last, after every field was read, so an error above keeps the previous tap.
        m_takenTap = tap;
        // Reuses the panel's own close, which also re-enables the form.
        btnrfCloseClick();
    });
}

void TfrmIpmIcMast::btnrfCloseClick() {
    ui.pnlRfcard->hide();
    pSetPanelOpen(false);
}

void TfrmIpmIcMast::pResetTap() { m_takenTap.reset(); }

void TfrmIpmIcMast::pPhotoView() {
    guarded([this] {
        // Cleared first: another employee's photo must never stay in the box.
        ui.imgphoto->clear();
        // Reset together with the box, so the flag only ever describes the employee now shown.
        m_storedPhotoUnreadable = false;
        if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
        // Looked up by the row's branch code and number, not by the editor's values.
        fbTableOpen(frmMainLinks().sckiTotal, cdstPic, QStringLiteral("dstpFind1"),
                    fsPhotoViewSql(gsMId, cdstIcMast.FieldByName(QStringLiteral("inhcode")).AsString(),
                                   cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString()));
        if (cdstPic.IsEmpty()) return;
        // fbPhotoShown decides from inpicchk whether a stored photo is displayed at all.
        if (fbPhotoShown(cdstPic.FieldByName(QStringLiteral("inpicchk")).AsString())) {
            const TField& pic = cdstPic.FieldByName(QStringLiteral("inpic"));
            // A photo that exists but fails to display sets the flag, so the save does not treat
            // the empty box as a removal.
            if (!pic.IsNull() && !pImageEditing(pic.AsBytes(), ui.imgphoto)) m_storedPhotoUnreadable = true;
        }
        cdstPic.Close();
    });
}

void TfrmIpmIcMast::mnuPhotoInitClick() {
    // Clearing the box and the flag makes the next save see photoEmpty as true.
    ui.imgphoto->clear();
    m_storedPhotoUnreadable = false;
    // A removed photo is not stored again from a tap taken over before.
    pResetTap();
}

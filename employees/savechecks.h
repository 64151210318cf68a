// The checks "저장" makes on the editor before it asks the server anything, in their order.
#pragma once

#include "icmastvalues.h"

#include <QString>

inline const QString ksSaveNoListMsg = QStringLiteral(" 조회 작업 후 변경작업 후 저장 할 수 있습니다.");
inline const QString ksCardTakenMsg = QStringLiteral("다른 직원에 등록된 카드입니다.\r다시 한번 확인해 주세요");
inline const QString ksSaveAskMsg = QStringLiteral(" 저장 하시겠습니까?");
inline const QString ksSaveCaption = QStringLiteral("저장");

// Where the focus goes after a failed check.
enum class TSaveFocus { None, Name, Swno, BtnApp, Birth, Idate, Odate, Juno, RfCard };

struct TSaveCheck {
    QString message;  // "" when every check passed
    TSaveFocus focus = TSaveFocus::None;
    bool ok() const { return message.isEmpty(); }
};

// Checks 1 to 7: a loaded list, the name, the employee number (its message depends on the add
// mode), the birth, hire and resignation dates when given (fbDateChk) and the resident number
// when given (fbPnoChk). The first failure wins.
TSaveCheck foSaveInputCheck(const TIcMastValues& shown, bool listLoaded, bool adding);

/*
 * Runs the save-time input checks on the editor's values in a fixed order. It returns the first
 * failure's message together with the widget that should take focus, or an empty result when every
 * check passes.
 */
#include "savechecks.h"

#include "dates.h"
#include "text.h"

TSaveCheck foSaveInputCheck(const TIcMastValues& shown, bool listLoaded, bool adding) {
    if (!listLoaded) return {ksSaveNoListMsg, TSaveFocus::None};
    if (fbEmpty(fsTrim(shown.name))) return {QStringLiteral("이름을 입력하세요."), TSaveFocus::Name};
    if (fbEmpty(fsTrim(shown.swno))) {
        if (adding) return {QStringLiteral("직원번호를 생성하세요."), TSaveFocus::Swno};
        return {QStringLiteral("추가을 누른 후 작업하세요."), TSaveFocus::BtnApp};
    }
    // The table holds references to the shown strings, so it lives only as long as shown does. The
    // messages are UTF-8 literals and are converted only when one is returned.
    const struct {
        const QString& text;
        const char* message;
        TSaveFocus focus;
    } dates[] = {
        {shown.birth, "생년월일을 정확하게 입력하세요.", TSaveFocus::Birth},
        {shown.idate, "입사일자를 정확하게 입력하세요.", TSaveFocus::Idate},
        {shown.odate, "퇴사일자를 정확하게 입력하세요.", TSaveFocus::Odate},
    };
    for (const auto& d : dates) {
        const QString t = fsTrim(d.text);
        // A blank date passes. Only non-empty trimmed text that fbDateChk rejects stops the save,
        // and birth is checked before hire and resignation.
        if (!t.isEmpty() && !fbDateChk(t)) return {QString::fromUtf8(d.message), d.focus};
    }
    const QString juno = fsTrim(shown.juno);
    if (!juno.isEmpty() && !fbPnoChk(juno)) return {QStringLiteral("주민등록번호를 정확하게 입력하세요."), TSaveFocus::Juno};
    return {};
}

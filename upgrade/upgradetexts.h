// Texts of the upgrade program that more than one file shows.
#pragma once

#include <QString>

namespace UpgradeText {

inline QString noKey() { return QStringLiteral("프로그램의 정보가 없습니다.\r\r업체에 문의 하여 주십시요"); }
inline QString preparing() { return QStringLiteral("업그레이드 준비중 입니다."); }
inline QString downloading() { return QStringLiteral("업그레이드화일 다운로드중..."); }
inline QString downloaded() { return QStringLiteral("다운로드가 완료 되었습니다. 잠시만 기다려 주세요..."); }
// A package that does not match the digest the version file names is never started.
inline QString digestMismatch(const QString& file) {
    return QStringLiteral("받은 업그레이드화일(") + file +
           QStringLiteral(")이 버전 정보와 일치하지 않아 실행하지 않았습니다.\r\r업체에 문의 하여 주십시요");
}

} // namespace UpgradeText

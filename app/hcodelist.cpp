/*
 * Text helpers for the branch panel: the query listing a member's branches, the button caption,
 * and the refusal text. fbStopped reads back the suffix that fsCaption adds, so the two must use
 * the same mark.
 */
#include "hcodelist.h"

#include "sqlquote.h"

namespace HcodeList {

QString fsSql(const QString& asMid) {
    return QStringLiteral("select * from inhcode where mid = %1 order by hcode").arg(fsSqlQuote(asMid));
}

QString fsCaption(const QString& asHname, const QString& asStatus) {
    return asStatus == QLatin1String("0") ? asHname + QStringLiteral("(사용중지)") : asHname;
}

bool fbStopped(const QString& asCaption) { return asCaption.contains(QStringLiteral("(사용중지)")); }

QString fsStoppedText(const QString& asSupportPhone) {
    return QStringLiteral("사용이 중지된 지점입니다. 작업 할 수 없습니다.\r\r다시 사용하려면 ORVANTIK(") +
           asSupportPhone + QStringLiteral(")에 문의 바랍니다. ");
}

} // namespace HcodeList

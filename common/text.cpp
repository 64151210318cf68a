#include "text.h"

bool fbEmpty(const QString& ss) {
    for (QChar c : ss)
        if (c != u' ') return false;
    return true;
}

QString fsTrim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20) ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20) --e;
    return s.mid(b, e - b);
}

QString fsPadL(const QString& cString, int nLen, const QString& cPad) {
    const QString trimmed = fsTrim(cString);
    const qsizetype missing = nLen - trimmed.size();
    if (missing <= 0) return trimmed;
    return cPad.repeated(missing) + trimmed;
}

QString fsStrR(const QString& cString, int nLen) {
    if (nLen <= 0) return QString();
    return cString.right(nLen);
}

QString fsStrReplace(const QString& asString, const QString& asSearch, const QString& asReplace) {
    if (asSearch.isEmpty()) return asString;
    QString result = asString;
    return result.replace(asSearch, asReplace, Qt::CaseSensitive);
}

QStringList foStrCat(const QString& cString, const QString& cSearch) {
    QStringList items;
    if (cSearch.isEmpty()) return {cString};
    qsizetype from = 0;
    for (qsizetype at = cString.indexOf(cSearch, from); at >= 0; at = cString.indexOf(cSearch, from)) {
        items << cString.mid(from, at - from);
        from = at + cSearch.size();
    }
    // The remainder after the last separator is the last item; after a trailing separator it is
    // the empty last item, and a text with no separator at all is one item even when empty.
    items << cString.mid(from);
    return items;
}

void SeperateStr(const QString& Str, const QString& SubStr, QStringList& StrList) {
    if (SubStr.isEmpty()) {
        StrList << Str;
        return;
    }
    StrList << Str.split(SubStr, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString GetSeperateStrByIndex(const QString& Str, const QString& SubStr, int Index) {
    QStringList pieces;
    SeperateStr(Str, SubStr, pieces);
    if (Index < 0 || Index >= pieces.size()) return QString();
    return pieces.at(Index);
}

bool fbHanExists(const QString& lsStr) {
    // In CP949 every character outside ASCII becomes a lead byte of 0x81 or more (or "?" when it
    // has no code), so only ASCII letters and digits leave no such byte.
    for (QChar c : lsStr) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!alnum) return true;
    }
    return false;
}

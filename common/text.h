// Text helpers shared by every screen. Texts built here end up in the database, so each one
// keeps the exact behaviour the screens were written against.
#pragma once

#include <QString>
#include <QStringList>

// True when the text is empty or holds only blanks (" "); tabs and line breaks are content.
bool fbEmpty(const QString& ss);

// Trimmed text with cPad put in front once for every character it is short of nLen.
// A longer text is returned trimmed, never cut: fsPadL("7", 2, "0") == "07".
QString fsPadL(const QString& cString, int nLen, const QString& cPad);

// The last nLen characters (the whole text when it is shorter, "" for nLen <= 0).
QString fsStrR(const QString& cString, int nLen);

// Every occurrence of asSearch replaced, scanning left to right without overlap.
// An empty asSearch leaves the text as it is.
QString fsStrReplace(const QString& asString, const QString& asSearch, const QString& asReplace);

// The pieces of cString between occurrences of cSearch (a separator of any length). A text
// without a separator is one item, the empty text included; a separator at the end gives an
// empty last item.
QStringList foStrCat(const QString& cString, const QString& cSearch);

// Appends to StrList the pieces of Str split at the one-character separator SubStr; a separator
// at the end gives an empty last piece, an empty Str one empty piece.
void SeperateStr(const QString& Str, const QString& SubStr, QStringList& StrList);

// Piece number Index (from 0) of SeperateStr, or "" when there are fewer pieces.
QString GetSeperateStrByIndex(const QString& Str, const QString& SubStr, int Index);

// True when the text, in the Korean code page (CP949), holds a byte that is not an ASCII letter
// or digit: Hangul, blanks, punctuation.
bool fbHanExists(const QString& lsStr);

// Leading and trailing blanks and control characters removed (characters up to U+0020), the
// trimming the helpers above use; other white space such as U+3000 stays.
QString fsTrim(const QString& s);

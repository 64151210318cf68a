/*
 * Formats numbers and date-times for display from pattern strings. A number pattern is split at
 * unquoted ';' into sections. Each section is parsed into a Section, and render turns an absolute
 * value into text from it. formatDecimal picks the section by sign and by whether the value rounds
 * to zero. A date pattern is read left to right in case-insensitive runs of one letter, with
 * quoted text copied and the last field remembered so that 'm' after an hour gives minutes.
 */
#include "displayformat.h"

#include <QStringList>

namespace {

// The parsed form of one number section: for "#,##0.00" it holds group true, minInt 1, minDec 2,
// maxDec 2 and an empty prefix and suffix.
struct Section {
    QString prefix, suffix;
    int minInt = 0;       // '0' placeholders before the point
    int minDec = 0;       // '0' placeholders after it
    int maxDec = 0;       // all placeholders after it
    bool group = false;
};

// Splits at ';' outside quotes.
QStringList sections(const QString& pattern) {
    // Quote characters stay inside each section so parse can still tell quoted text apart;
    // "#,##0;;" gives three sections, the last two empty.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Text before the first placeholder or point becomes the prefix and text after the last
// placeholder the suffix; a second '.' or a ',' after the point is kept as literal text.
Section parse(const QString& s) {
    Section sec;
    bool seenDigit = false, afterPoint = false;
    QString literal;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else literal += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!seenDigit) sec.prefix = literal;
            literal.clear(); // text between placeholders is not kept
            seenDigit = true;
            if (afterPoint) {
                ++sec.maxDec;
                if (c == QLatin1Char('0')) sec.minDec = sec.maxDec;
            } else if (c == QLatin1Char('0')) {
                ++sec.minInt;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            if (!seenDigit) { sec.prefix = literal; literal.clear(); seenDigit = true; }
            afterPoint = true;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            sec.group = true;
        } else {
            literal += c;
        }
    }
    if (!seenDigit) sec.prefix = literal;
    else sec.suffix = literal;
    return sec;
}

QString render(const Section& sec, const TDecimal& absValue) {
    // Rounds to the section's largest count of decimals, pads the fraction with zeros to that
    // count, then trims trailing zeros back down to minDec; for "0.0#" and 2.5 the fraction goes
    // "5", "50", "5", giving "2.5".
    const TDecimal r = absValue.rounded(sec.maxDec);
    QString digits = r.toString();
    QString intPart = digits, frac;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    while (frac.size() < sec.maxDec) frac += QLatin1Char('0');
    while (frac.size() > sec.minDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // Leading zeros only as far as '0' placeholders ask.
    while (intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    while (intPart.size() < sec.minInt) intPart.prepend(QLatin1Char('0'));
    // Commas go in from the right so earlier positions stay valid: "1234567" gets one at 4, then
    // at 1, giving "1,234,567".
    if (sec.group) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    }
    QString out = sec.prefix + intPart;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    return out + sec.suffix;
}

} // namespace

namespace DisplayFormat {

QString formatDecimal(const QString& pattern, const TDecimal& value) {
    // An empty pattern shows the value as a double with up to 15 significant digits.
    if (pattern.isEmpty()) return QString::number(value.toDouble(), 'g', 15);
    const QStringList secs = sections(pattern);
    const Section pos = parse(secs[0]);
    const TDecimal absValue = value.isNegative() ? -value : value;
    // Zero is judged after rounding to the positive section's decimals, so -0.004 under "0.00"
    // shows as "0.00" with no sign.
    const bool zero = absValue.rounded(pos.maxDec).isZero();
    if (zero && secs.size() >= 3 && !secs[2].isEmpty()) return render(parse(secs[2]), TDecimal());
    // A negative value uses a non-empty second section, written without a sign, or else the first
    // section with a leading '-'.
    if (value.isNegative() && !zero) {
        if (secs.size() >= 2 && !secs[1].isEmpty()) return render(parse(secs[1]), absValue);
        return QStringLiteral("-") + render(pos, absValue);
    }
    return render(pos, absValue);
}

QString formatFloat(const QString& pattern, double value) {
    return formatDecimal(pattern, TDecimal::fromDouble(value));
}

QString formatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid()) return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    // Length of the run of the same letter starting at i, ignoring case, so "YYyy" counts as four.
    auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < n && pattern[k].toLower() == c) ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar l = c.toLower();
        // Quoted text is copied without its quotes, and an unclosed quote takes the rest of the
        // pattern; the continue skips the hour-flag update, so a preceding hour stays in effect.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        qsizetype len = 1;
        if (l == QLatin1Char('y')) {
            len = run(l);
            // One or two 'y' give the last two year digits, three or more a four-digit year.
            out += len <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (l == QLatin1Char('m')) {
            len = run(l);
            const int v = lastWasHour ? t.minute() : d.month();
            out += len >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
        } else if (l == QLatin1Char('d')) {
            len = run(l);
            out += len >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
        } else if (l == QLatin1Char('h') || l == QLatin1Char('n') || l == QLatin1Char('s')) {
            len = run(l);
            const int v = l == QLatin1Char('h') ? t.hour() : l == QLatin1Char('n') ? t.minute() : t.second();
            out += len >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
        } else if (l == QLatin1Char('z')) {
            len = run(l);
            out += len >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else if (c == QLatin1Char('/')) {
            out += QLatin1Char('-');
        } else {
            out += c;
        }
        // The separators ':' and ' ' leave the hour flag as it was, so both "hh:mm" and "hh mm"
        // read minutes.
        if (l != QLatin1Char(':') && l != QLatin1Char(' ')) lastWasHour = l == QLatin1Char('h');
        i += len;
    }
    return out;
}

} // namespace DisplayFormat

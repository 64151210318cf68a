/*
 * Reads a dataset cell as whatever kind a caller asks for, guided by the field definition. NULL
 * reads as an empty string, zero, false or an invalid date. Numbers come from the cell itself and
 * text kinds from a slice of the dataset's pool. A conversion that does not fit raises EOrvError
 * quoting the value's text. Dates and times are parsed by hand from the wire's fixed layouts.
 */
#include "fieldvalue.h"

#include "base64.h"
#include "dataerror.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Reads exactly n ASCII digits at a position. A short or non-digit run clears ok, and ok is never
// set back, so several calls in one expression keep the first failure.
int digits(QByteArrayView t, qsizetype at, int n, bool& ok) {
    int v = 0;
    if (at + n > t.size()) { ok = false; return 0; }
    for (int i = 0; i < n; ++i) {
        const char c = t[at + i];
        if (c < '0' || c > '9') { ok = false; return 0; }
        v = v * 10 + (c - '0');
    }
    return v;
}

// Needs "HH:MM"; ":SS" and a fraction are optional, and nothing after them is examined. Fraction
// digits are weighted 100, 10, 1 and then 0, so ".123456" gives 123 ms and ".5" gives 500.
QTime parseTime(QByteArrayView t, qsizetype at, bool& ok) {
    const int h = digits(t, at, 2, ok);
    if (!ok || at + 2 >= t.size() || t[at + 2] != ':') { ok = false; return {}; }
    const int mi = digits(t, at + 3, 2, ok);
    int s = 0, ms = 0;
    qsizetype p = at + 5;
    if (ok && p < t.size() && t[p] == ':') {
        s = digits(t, p + 1, 2, ok);
        p += 3;
        if (ok && p < t.size() && t[p] == '.') {
            int scale = 100;
            for (++p; p < t.size() && t[p] >= '0' && t[p] <= '9'; ++p) {
                ms += (t[p] - '0') * scale;
                scale /= 10;
            }
        }
    }
    // QTime rejects out-of-range parts such as hour 24 or minute 60.
    QTime time(h, mi, s, ms);
    if (!time.isValid()) ok = false;
    return time;
}

bool parseInt64(QByteArrayView t, qint64& v) {
    QByteArrayView s = t.trimmed();
    // std::from_chars takes no '+' sign, so one is stripped; the whole trimmed text must be
    // consumed, so "12.0" fails.
    if (!s.isEmpty() && s[0] == '+') s = s.sliced(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.isEmpty();
}

bool parseDouble(QByteArrayView t, double& v) {
    const QByteArray s = t.trimmed().toByteArray();
    if (s.isEmpty()) return false;
    char* end = nullptr;
    v = std::strtod(s.constData(), &end);
    // strtod must consume every byte; it also accepts exponents such as "1e3".
    return end == s.constData() + s.size();
}

// Days since 1899-12-30, the floating date of the system's calculations.
double toDays(const QDateTime& dt) {
    static const QDate epoch(1899, 12, 30);
    // Noon two days after the epoch gives 2.5.
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

void TFieldValue::invalid(const char* what) const {
    throw EOrvError(QStringLiteral("'%1' is not a valid %2").arg(AsString(), QLatin1String(what)));
}

QByteArrayView TFieldValue::rawText() const {
    // Empty for NULL and for kinds stored in place.
    if (IsNull() || !fieldTypeIsText(m_def->type)) return {};
    return QByteArrayView(m_pool->data() + m_cell->s.off, qsizetype(m_cell->s.len));
}

QString TFieldValue::AsString() const {
    if (IsNull()) return QString();
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint: return QString::number(m_cell->i);
    case ftFloat: return QString::number(m_cell->d, 'g', 15);
    case ftBoolean: return m_cell->i ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob: return QString::fromUtf8(AsBytes());
    default: {
        const QByteArrayView t = rawText();
        return QString::fromUtf8(t.data(), t.size());
    }
    }
}

qint64 TFieldValue::AsLargeInt() const {
    if (IsNull()) return 0;
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: return m_cell->i;
    // Halves round away from zero.
    case ftFloat: return std::llround(m_cell->d);
    case ftFMTBcd: return AsDecimal().toInt64();
    case ftString: {
        qint64 v = 0;
        if (!parseInt64(rawText(), v)) invalid("integer value");
        return v;
    }
    default: invalid("integer value");
    }
}

int TFieldValue::AsInteger() const {
    const qint64 v = AsLargeInt();
    // Narrowing check: a bigint of 3000000000 raises here.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw EOrvError(QStringLiteral("%1 is not a valid integer value").arg(v));
    return int(v);
}

double TFieldValue::AsFloat() const {
    if (IsNull()) return 0;
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: return double(m_cell->i);
    case ftFloat: return m_cell->d;
    case ftFMTBcd:
    case ftString: {
        double v = 0;
        if (!parseDouble(rawText(), v)) invalid("floating point value");
        return v;
    }
    case ftDate:
    case ftTime:
    // Date kinds read as floating days, the inverse of the conversion in the ftFloat branch of
    // AsDateTime.
    case ftDateTime: return toDays(AsDateTime());
    default: invalid("floating point value");
    }
}

TDecimal TFieldValue::AsDecimal() const {
    if (IsNull()) return TDecimal();
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: return TDecimal(m_cell->i);
    case ftFloat: return TDecimal::fromDouble(m_cell->d);
    case ftFMTBcd:
    case ftString: {
        const QByteArrayView t = rawText();
        if (auto d = TDecimal::parse(t.data(), int(t.size()))) return *d;
        invalid("decimal value");
    }
    default: invalid("decimal value");
    }
}

bool TFieldValue::AsBoolean() const {
    if (IsNull()) return false;
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: return m_cell->i != 0;
    case ftFloat: return m_cell->d != 0;
    case ftString: {
        const QString s = AsString().trimmed().toLower();
        // Text also accepts 'y' and 'n', and blank text reads as false.
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("1") || s == QLatin1String("y"))
            return true;
        if (s.isEmpty() || s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("0") ||
            s == QLatin1String("n"))
            return false;
        invalid("boolean value");
    }
    default: invalid("boolean value");
    }
}

QDateTime TFieldValue::parseDateTime(QByteArrayView t, TFieldType kind) {
    bool ok = true;
    if (kind == ftTime) {
        const QTime time = parseTime(t, 0, ok);
        return ok ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
    }
    QDate date;
    qsizetype p;
    // Uses the dashed layout when the fifth and eighth characters are '-', otherwise the compact
    // eight-digit one; a text that is too short fails in digits.
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
        date = QDate(digits(t, 0, 4, ok), digits(t, 5, 2, ok), digits(t, 8, 2, ok));
        p = 10;
    } else {
        date = QDate(digits(t, 0, 4, ok), digits(t, 4, 2, ok), digits(t, 6, 2, ok));
        p = 8;
    }
    if (!ok || !date.isValid()) return QDateTime();
    QTime time(0, 0);
    // A time may follow only after ' ' or 'T'; any other text after the date fails.
    if (p < t.size() && (t[p] == ' ' || t[p] == 'T')) {
        time = parseTime(t, p + 1, ok);
        if (!ok) return QDateTime();
    } else if (p != t.size()) {
        return QDateTime();
    }
    return QDateTime(date, time);
}

QDateTime TFieldValue::AsDateTime() const {
    if (IsNull()) return QDateTime();
    switch (m_def->type) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftString: {
        const QByteArrayView t = rawText();
        // Text fields are trimmed first and then read as a full date and time.
        const QDateTime dt = parseDateTime(t.trimmed(), m_def->type == ftString ? ftDateTime : m_def->type);
        // Only ftTime and text fields raise on an unparseable value; date and timestamp fields
        // read it as an invalid QDateTime.
        if (!dt.isValid()) {
            if (m_def->type == ftDateTime || m_def->type == ftDate) return QDateTime(); // 'infinity' and BC dates
            invalid("date and time");
        }
        return dt;
    }
    case ftFloat: {
        // A floating date: whole days since 1899-12-30 and the fraction of a day.
        const double days = std::floor(m_cell->d);
        return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)),
                         QTime(0, 0).addMSecs(int(std::llround((m_cell->d - days) * 86400000.0))));
    }
    default: invalid("date and time");
    }
}

QByteArray TFieldValue::AsBytes() const {
    if (IsNull()) return QByteArray();
    if (m_def->type == ftBlob) {
        const QByteArrayView t = rawText();
        // Blob text is kept as base64 in the pool and is decoded on each read.
        return Base64::decode(t);
    }
    if (fieldTypeIsText(m_def->type)) return rawText().toByteArray();
    // Kinds stored in place give their AsString text as UTF-8.
    return AsString().toUtf8();
}

QVariant TFieldValue::AsVariant() const {
    if (IsNull()) return QVariant();
    switch (m_def->type) {
    case ftInteger: return QVariant(int(m_cell->i));
    case ftLargeint: return QVariant(qint64(m_cell->i));
    case ftFloat: return QVariant(m_cell->d);
    // A numeric value becomes a double, losing exactness beyond a double's precision.
    case ftFMTBcd: return QVariant(AsDecimal().toDouble());
    case ftBoolean: return QVariant(m_cell->i != 0);
    case ftDate: return QVariant(AsDate());
    // A time becomes a QTime; SetValue puts it back on 1899-12-30.
    case ftTime: return QVariant(AsDateTime().time());
    case ftDateTime: return QVariant(AsDateTime());
    case ftBlob: return QVariant(AsBytes());
    default: return QVariant(AsString());
    }
}

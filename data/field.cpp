/*
 * Reads and writes one column of a TClientDataSet's current record by index. Reading builds a
 * TFieldValue over the current cell and the dataset's string pool. Writing converts the incoming
 * value to the field's own kind and copies a finished TCell into the dataset's writable cell. Text
 * kinds append their bytes to the pool and keep only an offset and length in the cell. The setters
 * delegate to one another, and a value that does not fit raises EOrvError.
 */
#include "field.h"

#include "base64.h"
#include "clientdataset.h"
#include "dataerror.h"

#include <cmath>

namespace {

// Milliseconds appear only when nonzero: a time with 250 ms gives "HH:mm:ss.250", a whole second
// gives "HH:mm:ss".
QByteArray dateTimeText(const QDateTime& v, TFieldType kind) {
    const QTime t = v.time();
    const QString time = t.msec() ? t.toString(QStringLiteral("HH:mm:ss.zzz")) : t.toString(QStringLiteral("HH:mm:ss"));
    if (kind == ftDate) return v.date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    if (kind == ftTime) return time.toLatin1();
    return (v.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time).toLatin1();
}

} // namespace

TField::TField(TClientDataSet* dataSet, int index, const TFieldDef* def)
    : m_dataSet(dataSet), m_index(index), m_def(def) {}

TFieldValue TField::value() const {
    const TCell* c = m_dataSet->currentCells();
    // Without a current record the value is built on a null cell pointer.
    return TFieldValue(m_def, c ? c + m_index : nullptr, &m_dataSet->m_pool);
}

TFieldValue TField::At(int position) const { return m_dataSet->valueAt(position, m_index); }

void TField::invalid(const QString& text, const char* what) const {
    throw EOrvError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

void TField::store(const TCell& c) { *m_dataSet->writableCell(m_index) = c; }

// The bytes are appended to the pool; text the cell held before stays in the pool, and only the
// cell's offset and length change.
TCell TField::textCell(const QByteArray& bytes) {
    TCell c;
    c.null = false;
    const auto [off, len] = m_dataSet->poolAppend(bytes.constData(), size_t(bytes.size()));
    c.s.off = off;
    c.s.len = len;
    return c;
}

void TField::Clear() { store(TCell()); }

void TField::SetAsString(const QString& v) {
    m_dataSet->writableCell(m_index); // state check before any conversion
    switch (m_def->type) {
    // Text and blob kinds keep the text untrimmed, so an empty string stays a non-NULL empty
    // value.
    case ftString: store(textCell(v.toUtf8())); return;
    case ftBlob: store(textCell(Base64::encode(v.toUtf8()))); return;
    default: break;
    }
    const QString t = v.trimmed();
    if (t.isEmpty()) return Clear();
    switch (m_def->type) {
    case ftInteger:
    case ftLargeint: {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) invalid(v, "integer value");
        return SetAsInteger(n);
    }
    case ftFloat: {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) invalid(v, "floating point value");
        return SetAsFloat(d);
    }
    case ftFMTBcd: {
        const auto d = TDecimal::parse(QStringView(t));
        if (!d) invalid(v, "decimal value");
        return SetAsDecimal(*d);
    }
    case ftBoolean: {
        const QString l = t.toLower();
        if (l == QLatin1String("true") || l == QLatin1String("t") || l == QLatin1String("1")) return SetAsBoolean(true);
        if (l == QLatin1String("false") || l == QLatin1String("f") || l == QLatin1String("0")) return SetAsBoolean(false);
        invalid(v, "boolean value");
    }
    // Date and time kinds parse Latin-1 bytes in the layout "YYYY-MM-DD" or "YYYYMMDD", optionally
    // followed by ' ' or 'T' and a time; a time field takes the time alone.
    default: {
        const QByteArray bytes = t.toLatin1();
        const QDateTime dt = TFieldValue::parseDateTime(bytes, m_def->type);
        if (!dt.isValid()) invalid(v, "date and time");
        return SetAsDateTime(dt);
    }
    }
}

void TField::SetAsInteger(qint64 v) {
    TCell c;
    c.null = false;
    switch (m_def->type) {
    case ftInteger:
        // Only ftInteger is range-checked: 3000000000 raises here but is kept as is in a bigint
        // field.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw EOrvError(QStringLiteral("%1 is not a valid integer value for field '%2'").arg(v).arg(m_def->name));
        [[fallthrough]];
    case ftLargeint:
    case ftBoolean: c.i = m_def->type == ftBoolean ? v != 0 : v; break;
    case ftFloat: c.d = double(v); break;
    case ftFMTBcd:
    case ftString: c = textCell(QByteArray::number(v)); break;
    // Date and blob kinds reject integers.
    default: invalid(QString::number(v), "date and time");
    }
    store(c);
}

void TField::SetAsFloat(double v) {
    switch (m_def->type) {
    case ftFloat: {
        TCell c;
        c.null = false;
        c.d = v;
        return store(c);
    }
    case ftInteger:
    // std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case ftLargeint: return SetAsInteger(std::llround(v));
    case ftFMTBcd: return SetAsDecimal(TDecimal::fromDouble(v));
    case ftString: return store(textCell(QByteArray::number(v, 'g', 15)));
    case ftBoolean: return SetAsBoolean(v != 0);
    case ftDate:
    case ftTime:
    case ftDateTime: {
        // A floating date: floor gives the day and the remainder the time of day, so -0.25 is the
        // day before 1899-12-30 at 18:00.
        const double days = std::floor(v);
        return SetAsDateTime(QDateTime(QDate(1899, 12, 30).addDays(qint64(days)),
                                       QTime(0, 0).addMSecs(int(std::llround((v - days) * 86400000.0)))));
    }
    default: invalid(QString::number(v, 'g', 15), "blob value");
    }
}

void TField::SetAsDecimal(const TDecimal& v) {
    switch (m_def->type) {
    case ftFMTBcd:
    case ftString: return store(textCell(v.toString().toLatin1()));
    case ftInteger:
    case ftLargeint: return SetAsInteger(v.toInt64());
    // Boolean, date and blob kinds go through SetAsFloat with the double value.
    default: return SetAsFloat(v.toDouble());
    }
}

void TField::SetAsBoolean(bool v) {
    if (m_def->type == ftString) return store(textCell(v ? "True" : "False"));
    // Numeric fields store 1 or 0, which ftFMTBcd keeps as text.
    if (m_def->type == ftFloat || m_def->type == ftFMTBcd) return SetAsInteger(v ? 1 : 0);
    if (m_def->type != ftBoolean && m_def->type != ftInteger && m_def->type != ftLargeint)
        invalid(v ? QStringLiteral("True") : QStringLiteral("False"), "value for this field");
    SetAsInteger(v ? 1 : 0);
}

void TField::SetAsDateTime(const QDateTime& v) {
    if (!v.isValid()) return Clear();
    switch (m_def->type) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    // A text field gets the full date-and-time layout.
    case ftString: return store(textCell(dateTimeText(v, m_def->type == ftString ? ftDateTime : m_def->type)));
    default: invalid(v.toString(Qt::ISODate), "value for this field");
    }
}

void TField::SetAsBytes(const QByteArray& v) {
    if (m_def->type == ftBlob) return store(textCell(Base64::encode(v)));
    if (m_def->type == ftString) return store(textCell(v));
    invalid(QString::fromUtf8(v.left(20)), "value for this field");
}

void TField::SetValue(const QVariant& v) {
    // An invalid or a null variant makes the field NULL.
    if (!v.isValid() || v.isNull()) return Clear();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return SetAsInteger(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return SetAsFloat(v.toDouble());
    case QMetaType::Bool: return SetAsBoolean(v.toBool());
    case QMetaType::QDate: return SetAsDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    // A lone time is placed on 1899-12-30, day zero of the floating dates.
    case QMetaType::QTime: return SetAsDateTime(QDateTime(QDate(1899, 12, 30), v.toTime()));
    case QMetaType::QDateTime: return SetAsDateTime(v.toDateTime());
    case QMetaType::QByteArray: return SetAsBytes(v.toByteArray());
    // Kinds not listed, such as unsigned 64-bit integers, go through their text form and
    // SetAsString's parsing.
    default: return SetAsString(v.toString());
    }
}

// A growing byte buffer for BIFF records: little-endian fields, records with their length
// patched in when they end. Cell records are written through grow() in one step each, so a
// large sheet costs a handful of reallocations, not one per cell.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

class TBiffBuffer {
public:
    // Largest data part of one record; longer data continues in CONTINUE records.
    static constexpr int MaxRecordData = 8224;

    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }
    void reserve(qsizetype bytes) { m_data.reserve(bytes); }

    // n more bytes at the end, to be filled by the caller.
    char* grow(qsizetype n) {
        const qsizetype at = m_data.size();
        if (at + n > m_data.capacity()) m_data.reserve(qMax<qsizetype>(2 * m_data.capacity(), at + n + 4096));
        m_data.resize(at + n);
        return m_data.data() + at;
    }

    void u8(quint8 v) { *grow(1) = char(v); }
    void u16(quint16 v) { qToLittleEndian(v, grow(2)); }
    void u32(quint32 v) { qToLittleEndian(v, grow(4)); }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        qToLittleEndian(bits, grow(8));
    }
    void bytes(const void* p, qsizetype n) { std::memcpy(grow(n), p, size_t(n)); }
    void zeros(qsizetype n) { std::memset(grow(n), 0, size_t(n)); }

    // Record header now, length when the record ends.
    void beginRecord(quint16 id) {
        u16(id);
        m_lengthAt = size();
        u16(0);
    }
    void endRecord() { patchU16(m_lengthAt, quint16(size() - m_lengthAt - 2)); }
    // Data bytes written so far into the open record.
    int recordLength() const { return int(size() - m_lengthAt - 2); }
    // Offset of the open record's header from the start of the buffer.
    qsizetype recordStart() const { return m_lengthAt - 2; }

    void patchU16(qsizetype at, quint16 v) { qToLittleEndian(v, m_data.data() + at); }
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }

private:
    QByteArray m_data;
    qsizetype m_lengthAt = 0;
};

// An exact decimal for money: numeric columns arrive as PostgreSQL's decimal text and must
// not pass through a double on their way to a sum or back into the database. 38 significant
// digits with up to 38 decimals cover numeric(15,0) amounts and numeric(22,2) counts alike.
#pragma once

#include <QString>
#include <compare>
#include <optional>

class TDecimal {
public:
    TDecimal() = default;
    TDecimal(qint64 whole) : m_units(whole) {} // NOLINT: money literals read naturally

    // PostgreSQL's text: optional sign, digits, optional fraction ("-12.50", "7", ".5").
    // nullopt for anything else, NaN and Infinity included.
    static std::optional<TDecimal> parse(QStringView text);
    static std::optional<TDecimal> parse(const char* text, int length);
    // Raises EOrvError for text that is not a decimal.
    static TDecimal fromString(const QString& text);
    // The double written with at most 15 significant digits, as money amounts typed or
    // computed in floating point are meant.
    static TDecimal fromDouble(double value);

    // Digits as stored: the scale is kept ("12.50" stays "12.50").
    QString toString() const;
    double toDouble() const;
    // Rounded half away from zero to a whole number; raises when it does not fit.
    qint64 toInt64() const;
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Half away from zero, as amounts are rounded in this system.
    TDecimal rounded(int decimals) const;
    // Dropping the fraction (toward zero).
    TDecimal truncated(int decimals = 0) const;

    TDecimal operator+(const TDecimal& o) const;
    TDecimal operator-(const TDecimal& o) const;
    TDecimal operator*(const TDecimal& o) const;
    TDecimal operator-() const;
    TDecimal& operator+=(const TDecimal& o) { return *this = *this + o; }
    TDecimal& operator-=(const TDecimal& o) { return *this = *this - o; }

    // Compares values, not digits: 1.50 == 1.5.
    bool operator==(const TDecimal& o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const TDecimal& o) const {
        const int c = compare(o);
        return c < 0 ? std::strong_ordering::less
                     : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    TDecimal(__int128 units, int scale) : m_units(units), m_scale(scale) {}
    int compare(const TDecimal& o) const;
    static TDecimal aligned(const TDecimal& d, int scale);

    __int128 m_units = 0;
    int m_scale = 0;
};

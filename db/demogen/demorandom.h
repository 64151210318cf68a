// The demo's only source of chance: a Mersenne twister with a fixed seed, and ranges computed
// here rather than by the standard distributions (whose algorithms differ between libraries),
// so the same seed gives the same data everywhere.
#pragma once

#include <QStringList>

#include <cstdint>
#include <random>

class DemoRandom {
public:
    explicit DemoRandom(std::uint32_t seed) : m_engine(seed) {}

    // A whole number from lo to hi, both included.
    int between(int lo, int hi);
    // True in about percent out of a hundred calls.
    bool chance(int percent) { return between(0, 99) < percent; }
    const QString& pick(const QStringList& list) { return list.at(between(0, int(list.size()) - 1)); }
    // count characters drawn from alphabet.
    QString text(const QString& alphabet, int count);

private:
    std::mt19937 m_engine;
};

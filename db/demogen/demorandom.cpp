/*
 * Maps the twister's raw 32-bit output onto inclusive ranges by remainder, and builds strings from
 * it one character per draw.
 */
#include "demorandom.h"

int DemoRandom::between(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = std::uint32_t(hi - lo) + 1;
    return lo + int(m_engine() % span);
}

QString DemoRandom::text(const QString& alphabet, int count) {
    QString out;
    for (int i = 0; i < count; ++i) out += alphabet.at(between(0, int(alphabet.size()) - 1));
    return out;
}

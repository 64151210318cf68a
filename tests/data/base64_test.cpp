/*
 * Checks that Base64::encode matches Qt's toBase64 for random inputs of every length from 0 to
 * 299. It also checks that decode reverses it, accepts text without trailing '=' padding, and
 * reads text with a line break inside or blanks around it.
 */
#include "base64.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(Base64, AgreesWithQtOnEveryLengthAndByte) {
    // A fixed seed gives every run the same bytes.
    QRandomGenerator gen(7);
    for (int n = 0; n < 300; ++n) {
        QByteArray bytes(n, Qt::Uninitialized);
        for (char& c : bytes) c = char(gen.bounded(256));
        const QByteArray text = Base64::encode(bytes);
        ASSERT_EQ(text, bytes.toBase64()) << n;
        ASSERT_EQ(Base64::decode(text), bytes) << n;
        ASSERT_EQ(Base64::decode(bytes.toBase64(QByteArray::OmitTrailingEquals)), bytes) << n;
    }
}

TEST(Base64, OddTextFallsBackToTheLenientReader) {
    const struct { const char* text; QByteArray bytes; } cases[] = {
        {"", QByteArray()},
        {"AA==", QByteArray(1, '\0')},
        {"/w==", QByteArray(1, '\xff')},
        {"aGVs\nbG8=", "hello"},      // a line break inside
        {" aGVsbG8= ", "hello"},      // blanks around
    };
    for (const auto& c : cases) EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
}

} // namespace

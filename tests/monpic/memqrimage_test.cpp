// Report images drawn from memory: where the picture lands in its box, the retries of a failing
// draw with their diagnostics, and the day times of the printed calendar.
#include "tfrmipmicpercmtq.h"
#include "tmemqrimage.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Worked cases: 40x30 centred in the 100x50 box at (10,20) lands at (10+30, 20+10) = (40,30). At
// scale 2 it becomes 80x60, and the height is clipped to 50. Stretching ignores both centring and
// scale.
TEST(MemQRImage, DestinationRectangle) {
    const QRect box(10, 20, 100, 50);
    const struct {
        QSize picture;
        bool stretch, center;
        double scale;
        QRect expected;
    } cases[] = {
        {{8, 8}, true, false, 1.0, box},                        // stretched fills the box
        {{8, 8}, true, true, 3.0, box},
        {{40, 30}, false, false, 1.0, {10, 20, 40, 30}},        // own size at the top left
        {{40, 30}, false, false, 2.0, {10, 20, 80, 50}},         // clipped to the box
        {{40, 30}, false, true, 1.0, {40, 30, 40, 30}},         // centred
        {{200, 10}, false, true, 1.0, {10, 40, 100, 10}},       // centred and clipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " stretch "
                                        << c.stretch << " center " << c.center << " scale " << c.scale);
        EXPECT_EQ(TMemQRImage::foDestRect(c.picture, box, c.stretch, c.center, c.scale), c.expected);
    }
}

// logHook and failNextAttempts are static, so SetUp routes the hook into this test's log and
// TearDown resets both, keeping one test's settings out of the next.
class MemQRImageDraw : public ::testing::Test {
protected:
    void SetUp() override {
        TMemQRImage::logHook = [this](const QString& s) { log << s; };
        target = QImage(60, 60, QImage::Format_RGB32);
        target.fill(Qt::white);
        // The 8x8 blue picture stretched into the 40x40 box at (10,10) should cover pixels 10 to
        // 49 on each axis and nothing else.
        image.picture = QImage(8, 8, QImage::Format_ARGB32);
        image.picture.fill(Qt::blue);
        image.stretch = true;
    }
    void TearDown() override {
        TMemQRImage::logHook = nullptr;
        TMemQRImage::failNextAttempts = 0;
    }
    bool draw() {
        QPainter p(&target);
        return image.fbDraw(p, QRect(10, 10, 40, 40), QStringLiteral("[Preview]"));
    }

    QStringList log;
    QImage target;
    TMemQRImage image;
};

TEST_F(MemQRImageDraw, DrawsStretchedIntoItsBoxOnly) {
    EXPECT_TRUE(draw());
    EXPECT_EQ(QColor(target.pixel(10, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(49, 49)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(9, 9)), QColor(Qt::white));
    EXPECT_EQ(QColor(target.pixel(50, 50)), QColor(Qt::white));
    EXPECT_TRUE(log.isEmpty());
}

// Three failed attempts followed by a success still draw the picture. Each failure logs one line,
// counted from 1.
TEST_F(MemQRImageDraw, FailuresAreRetriedAndLogged) {
    TMemQRImage::failNextAttempts = 3;
    EXPECT_TRUE(draw());
    EXPECT_EQ(QColor(target.pixel(30, 30)), QColor(Qt::blue));
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("1시간째 실패 - [Preview] KStretchDIBits = "))) << log[0].toStdString();
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("3시간째 실패 - [Preview]")));
}

// After kRetryLimit + 1 failures no attempt is left. The log has one line per failure plus a final
// line, which makes kRetryLimit + 2 lines, and nothing reaches the target.
TEST_F(MemQRImageDraw, GivesUpAfterTheLastAttemptAndLeavesTheImageOut) {
    TMemQRImage::failNextAttempts = TMemQRImage::kRetryLimit + 1;
    EXPECT_FALSE(draw());
    EXPECT_EQ(QColor(target.pixel(30, 30)), QColor(Qt::white));
    ASSERT_EQ(log.size(), TMemQRImage::kRetryLimit + 2);
    EXPECT_TRUE(log[10].startsWith(QStringLiteral("11시간째 실패 - ")));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Print전 - ")));
    // The next image draws again.
    EXPECT_TRUE(draw());
}

// A null picture returns false without any attempt and without logging.
TEST_F(MemQRImageDraw, NothingToDrawWithoutAPicture) {
    image.picture = QImage();
    EXPECT_FALSE(draw());
    EXPECT_EQ(QColor(target.pixel(30, 30)), QColor(Qt::white));
    EXPECT_TRUE(log.isEmpty());
}

// Seconds are dropped, so 09:05:59 shows as "03 09:05". An invalid QDateTime gives an empty
// string.
TEST(PerCmtReport, DayTimes) {
    EXPECT_EQ(TfrmIpmIcPerCmtQ::fsDayTime(QDateTime(QDate(2024, 5, 3), QTime(9, 5, 59))), QStringLiteral("03 09:05"));
    EXPECT_EQ(TfrmIpmIcPerCmtQ::fsDayTime(QDateTime(QDate(2024, 5, 4), QTime(22, 0))), QStringLiteral("04 22:00"));
    EXPECT_EQ(TfrmIpmIcPerCmtQ::fsDayTime(QDateTime()), QString());
}

} // namespace

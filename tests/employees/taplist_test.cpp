// The day's card taps read through the database link to the device-event database.
#include "empstack.h"
#include "mainlinks.h"
#include "photosql.h"
#include "qtprint.h"
#include "session.h"
#include "tableopen.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class TapList : public ::testing::Test {
protected:
    // The stack is reset once per suite, since no test here writes.
    static void SetUpTestSuite() { orvtest::Stack::get().reset(); }
    // Each test connects the default session, which provides gsMId and gsHcode.
    void SetUp() override { emptest::connectSession(); }

    // "gname card hh:mm:ss" per listed tap, in the list's order.
    QStringList taps(const char* ymd, const QString& filter = QString(), const char* hcode = "B01") {
        // Closed first so that each call runs the statement again with its own arguments.
        ds.Close();
        // The tap list is opened on the remote server through provider dstpOpen3, and
        // gsBLACKDBSERVERIP is passed into the SQL.
        ds.setRemoteServer(&frmMainLinks().sckiTotal);
        ds.setProviderName(QStringLiteral("dstpOpen3"));
        ds.setCommandText(fsTapListSql(gsBLACKDBSERVERIP, gsMId, QLatin1String(hcode), QLatin1String(ymd), filter));
        ds.Open();
        QStringList out;
        // Each row becomes "gname card HH:mm:ss" so that whole lists compare in order.
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("gname")).AsString() + u(" ") +
                       ds.FieldByName(QStringLiteral("beidcode")).AsString() + u(" ") +
                       ds.FieldByName(QStringLiteral("beintime")).AsDateTime().toString(QStringLiteral("HH:mm:ss"));
        return out;
    }
    TClientDataSet ds{nullptr, QStringLiteral("cdstRfcard")};
};

// Expected order: check-ins by time, then check-outs; the seven-character RF00001 never appears.
TEST_F(TapList, CheckInsThenCheckOutsOfEightCharacterCardsWithoutTheZCheckOut) {
    // RF00001 (seven characters) is never listed; ZZZZZZZZ only as a check-in.
    EXPECT_EQ(taps("20240502"),
              (QStringList{u("출근 ZZZZZZZZ 08:40:00"), u("출근 RF000009 08:50:00"), u("출근 RF000003 09:00:00"),
                           u("출근 RF000001 09:05:00"), u("출근 RF000002 09:10:00"), u("퇴근 RF000001 17:30:00"),
                           u("퇴근 RF000002 18:00:00")}));
}

TEST_F(TapList, IdenticalTapsAreListedOnceAndCarryTheirPhoto) {
    EXPECT_EQ(taps("20240503"), (QStringList{u("출근 RF000001 09:00:00"), u("출근 RF000004 22:00:00"),
                                             u("퇴근 RF000001 18:10:00")}));
    // Besides the listed columns, the row carries its photo, its date and gubun.
    ASSERT_TRUE(ds.Locate(QStringLiteral("beidcode"), u("RF000004")));
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("beinpic")).AsBytes().isEmpty());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("beinal")).AsString(), u("20240503"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("gubun")).AsString(), u("1"));
}

TEST_F(TapList, CardFilterAndBranchNarrowTheList) {
    EXPECT_EQ(taps("20240502", u("RF000001")), (QStringList{u("출근 RF000001 09:05:00"), u("퇴근 RF000001 17:30:00")}));
    // Branch B02 on 20240501 has only RF000011's two taps.
    EXPECT_EQ(taps("20240501", QString(), "B02"), (QStringList{u("출근 RF000011 10:00:00"), u("퇴근 RF000011 19:00:00")}));
    // A filter is data at both levels of quoting.
    EXPECT_TRUE(taps("20240502", u("R'F\\0001")).isEmpty());
}

// The SQL points at an address where no device database answers, so Open throws instead of
// returning an empty list.
TEST_F(TapList, AnUnreachableDeviceServerRaisesItsError) {
    ds.setRemoteServer(&frmMainLinks().sckiTotal);
    ds.setProviderName(QStringLiteral("dstpOpen3"));
    ds.setCommandText(fsTapListSql(u("127.0.0.2"), gsMId, gsHcode, u("20240502"), QString()));
    EXPECT_THROW(ds.Open(), std::exception);
}

} // namespace

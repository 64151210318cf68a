// The postal address search in the real browser engine: a start page and a stand-in for the
// address service served from 127.0.0.1, the hidden start page clicking "btn", the search window
// catching the service's window, and what reaches the calling screen's fields when the service
// writes its result and closes, when it returns no postal code, when the user closes the window,
// and when no receiving dataset was set.
#include "clientdataset.h"
#include "session.h"
#include "installsettings.h"
#include "localhttp.h"
#include "tfrmipmichcode.h"
#include "tfrmziphelp.h"
#include "tzipstartpage.h"
#include "zipreceivers.h"
#include "zipsearchstart.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kStart = QStringLiteral(
    "<html><body><form>"
    "<button type=button name=btn onclick=\"document.title='wrong button'\">x</button>"
    "<input name=zipNo><input name=roadAddrPart1><input name=roadAddrPart2><input name=addrDetail>"
    "<input name=jibunAddr>"
    "<input type=button name=btn value=search onclick=\"window.open('/service.html','zip','width=500,height=500')\">"
    "</form></body></html>");

// Stands in for the service: choose() writes the five inputs of the start page and closes.
const QString kService = QStringLiteral(
    "<html><body style='overflow:hidden'><div style='height:3000px'>search</div><script>"
    "function choose(v){var d=window.opener.document;"
    "['zipNo','roadAddrPart1','roadAddrPart2','addrDetail','jibunAddr'].forEach(function(k,i){"
    "d.getElementsByName(k)[0].value=v[i];});window.close();}"
    "</script></body></html>");

// Runs a script on a page and waits for its value.
QVariant js(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    QEventLoop loop;
    page->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!done) loop.exec();
    return result;
}

// Lets the event loop run until `ready` holds or the time is up (the engine works in its own
// processes, so every step of a page is asynchronous).
bool waitFor(const std::function<bool()>& ready, int ms = 30000) {
    QDeadlineTimer deadline(ms);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

// The hidden page goes before the application object, as when the program's event loop ends.
class ZipPageRelease : public ::testing::Environment {
public:
    void TearDown() override { delete fpZipStartPage(); }
};
const auto* const kRelease = ::testing::AddGlobalTestEnvironment(new ZipPageRelease);

class ZipHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        http.page(QStringLiteral("/start.html"), kStart);
        http.page(QStringLiteral("/service.html"), kService);
        setStartPage(http.url(QStringLiteral("/start.html")));
        pInstallZipSearch();
        auto* layout = new QVBoxLayout(&host);
        for (QLineEdit* e : {zip, addr1, addr2}) layout->addWidget(e);
        zip->setText(QStringLiteral("old zip"));
        addr1->setText(QStringLiteral("old 1"));
        addr2->setText(QStringLiteral("old 2"));
        host.show();
    }
    void TearDown() override {
        ZipSearch::pSetStarter({});
        ZipSearch::pClearReceivers();
        InstallSettings::setFilePath(QString());
    }
    void setStartPage(const QString& url) {
        const QString ini = dir.filePath(QStringLiteral("orvantik.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[General]\nZipSearchPage=" + url.toUtf8() + "\n");
        f.close();
        InstallSettings::setFilePath(ini);
    }
    // Starts a search from "the screen" and waits for the service's page in the search window.
    TfrmZipHelp* open(TClientDataSet* dataset) {
        QSignalSpy opened(fpZipStartPage(), &TZipStartPage::searchWindowOpened);
        EXPECT_TRUE(ZipSearch::fbStart(dataset, zip, addr1, addr2));
        if (!opened.wait(30000)) return nullptr;
        auto* w = opened.at(0).at(0).value<TfrmZipHelp*>();
        EXPECT_TRUE(waitFor([w] { return js(w->page(), QStringLiteral("typeof choose")).toString() == QStringLiteral("function"); }));
        return w;
    }
    QString startValue(const char* name) {
        return js(fpZipStartPage(), QStringLiteral("document.getElementsByName('%1')[0].value").arg(QLatin1String(name)))
            .toString();
    }

    TLocalHttp http;
    QTemporaryDir dir;
    QWidget host;
    QLineEdit* zip = new QLineEdit(&host);
    QLineEdit* addr1 = new QLineEdit(&host);
    QLineEdit* addr2 = new QLineEdit(&host);
    TClientDataSet dataset{nullptr, QStringLiteral("cdstHcode")};
};

TEST_F(ZipHelpTest, ChosenAddressReachesTheReceivers) {
    QPointer<TfrmZipHelp> w = open(&dataset);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("우편번호 검색"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // The first input named "btn" was clicked, not the button of that name before it.
    EXPECT_NE(fpZipStartPage()->title(), QStringLiteral("wrong button"));
    EXPECT_TRUE(waitFor([&] {
        return js(w->page(), QStringLiteral("document.body.style.overflowY")).toString() == QStringLiteral("scroll");
    }));

    w->page()->runJavaScript(QStringLiteral(
        "choose(['04524','서울특별시 중구 세종대로 110','(태평로1가)','3층','서울특별시 중구 태평로1가 31'])"));
    ASSERT_TRUE(waitFor([&] { return w.isNull(); }));
    EXPECT_EQ(zip->text(), QStringLiteral("04524"));
    EXPECT_EQ(addr1->text(), QStringLiteral("서울특별시 중구 세종대로 110 (태평로1가)"));
    EXPECT_EQ(addr2->text(), QStringLiteral("3층"));
    EXPECT_EQ(host.focusWidget(), addr2);
    EXPECT_EQ(gcpCDataSet, nullptr);
    EXPECT_TRUE(gcpZipCode.isNull());
    // The start page is ready for the next search.
    EXPECT_EQ(startValue("zipNo"), QString());
    EXPECT_EQ(startValue("addrDetail"), QString());
}

// Whatever ends the search without a postal code, or without a receiving dataset, the fields
// keep what they held and the receivers are cleared.
TEST_F(ZipHelpTest, NothingIsWrittenWithoutACodeOrADataset) {
    struct Case {
        const char* name;
        bool withDataset;
        const char* script;  // empty: the user closes the window
    };
    const Case cases[] = {
        {"user_closes", true, ""},
        {"no_postal_code", true, "choose(['','서울특별시 중구 세종대로 110','','3층',''])"},
        {"no_dataset", false, "choose(['04524','서울특별시 중구 세종대로 110','','3층',''])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfrmZipHelp> w = open(c.withDataset ? &dataset : nullptr);
        ASSERT_TRUE(w);
        if (*c.script) w->page()->runJavaScript(QString::fromUtf8(c.script));
        else w->close();
        ASSERT_TRUE(waitFor([&] { return w.isNull(); }));
        EXPECT_EQ(zip->text(), QStringLiteral("old zip"));
        EXPECT_EQ(addr1->text(), QStringLiteral("old 1"));
        EXPECT_EQ(addr2->text(), QStringLiteral("old 2"));
        EXPECT_TRUE(gcpZipCode.isNull());
        EXPECT_EQ(gcpCDataSet, nullptr);
    }
}

// From the branch screen's "..." to its fields, through the engine: the road-name address with
// its supplement in the first line, the detail address in the second, which gets the focus.
TEST_F(ZipHelpTest, BranchScreensAddressButtonFillsItsFields) {
    gbAddHcode = true;  // adding needs no server to open
    TfrmIpmIcHcode f;
    f.show();
    QSignalSpy opened(fpZipStartPage(), &TZipStartPage::searchWindowOpened);
    f.SphcodeClick();
    ASSERT_TRUE(opened.wait(30000));
    QPointer<TfrmZipHelp> w = opened.at(0).at(0).value<TfrmZipHelp*>();
    ASSERT_TRUE(waitFor([&] { return js(w->page(), QStringLiteral("typeof choose")).toString() == QStringLiteral("function"); }));
    w->page()->runJavaScript(QStringLiteral("choose(['13494','경기도 성남시 분당구 판교역로 1','(백현동)','2층',''])"));
    ASSERT_TRUE(waitFor([&] { return w.isNull(); }));
    EXPECT_EQ(f.edtzip->text(), QStringLiteral("13494"));
    EXPECT_EQ(f.edtAddr1->text(), QStringLiteral("경기도 성남시 분당구 판교역로 1 (백현동)"));
    EXPECT_EQ(f.edtAddr2->text(), QStringLiteral("2층"));
    EXPECT_EQ(f.focusWidget(), f.edtAddr2);
    f.close();
    EXPECT_FALSE(gbAddHcode);
}

TEST_F(ZipHelpTest, StartPageThatCannotLoadOpensNoWindow) {
    TLocalHttp gone;
    const QString url = gone.url(QStringLiteral("/start.html"));
    gone.close();
    setStartPage(url);
    QSignalSpy opened(fpZipStartPage(), &TZipStartPage::searchWindowOpened);
    QSignalSpy finished(fpZipStartPage(), &QWebEnginePage::loadFinished);
    ASSERT_TRUE(ZipSearch::fbStart(&dataset, zip, addr1, addr2));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(finished.last().at(0).toBool());
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(ZipHelpTest, NoStartPageSetStartsNothing) {
    setStartPage(QString());
    EXPECT_FALSE(ZipSearch::fbStart(&dataset, zip, addr1, addr2));
    EXPECT_TRUE(gcpZipCode.isNull());
}

} // namespace

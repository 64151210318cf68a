// orvantik-scalebench [--employees N] [--pay-employees M] [--rounds R] [--taps K] [--by-request]
//
// The screens at the size of a large branch, each against the very statements it sent, caught at
// the client's provider connections and sent again straight through libpq in the same run (so
// the ratio is what the client and the application server add):
//   - the month matrix's "조회" (click to painted grid) on the large demo's first branch of N
//     employees (default 2,000), April of the demo's three months;
//   - "출/퇴근 자료 재연결" per tap: K unlinked taps (default 20) linked by the screen (its calls
//     of several taps), against K others linked by the same statements through libpq, and K more
//     one call per tap as before;
//   - the whole monthly pay run of M monthly employees (default 1,000): receive, "예상금액계산",
//     "보험/세금계산" (which saves), "저장", logged in as the generated member's branch.
// The replays connect as the member's own database role, as the servers run its requests.
// Prints medians over R rounds (default 5), the ratios (the median of the rounds' ratios) against
// their targets, absolute times, and the client's peak memory during each; exits 1 when a target
// is missed. --by-request also prints the pay run's replay request by request, as the member's
// role and as the administrative login.
#include "benchstack.h"
#include "payrundata.h"
#include "replay.h"
#include "scaledata.h"

#include "clientdataset.h"
#include "installsettings.h"
#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "msgbox.h"
#include "serverauth.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicmoncom.h"
#include "tfrmipmicmpay.h"
#include "tpayreceivepanel.h"

#include <QApplication>
#include <QDateEdit>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <numeric>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Answers every question yes; a message it did not expect is printed.
class YesPrompt : public TPromptService {
public:
    int ask(const QString& text, const QString&, int flag) override {
        if (MsgBox::buttons(flag) == MsgBox::OK) {
            last = text;
            return MsgBox::IdOK;
        }
        return MsgBox::IdYes;
    }
    QString last;
};

struct Figure {
    const char* what;
    double screen, libpq, target;
    double peak;
    double ratio = 0; // the median of the rounds' ratios; 0: screen / libpq
};

// Each round's screen time over its own replay, which follows it at once: a machine that gets
// busier or quieter between rounds weighs on both sides of a ratio alike.
double roundRatio(const std::vector<double>& screen, const std::vector<double>& libpq) {
    std::vector<double> r;
    for (size_t i = 0; i < screen.size() && i < libpq.size(); ++i) r.push_back(screen[i] / libpq[i]);
    return median(r);
}

bool print(const Figure& f, const char* unit, double per) {
    const double ratio = f.ratio > 0 ? f.ratio : f.screen / f.libpq;
    const bool ok = f.target <= 0 || ratio <= f.target;
    std::printf("%-44s screen %9.1f %s  libpq %9.1f %s  %5.2fx", f.what, f.screen * per, unit, f.libpq * per, unit,
                ratio);
    if (f.target > 0) std::printf("  <= %.1fx %s", f.target, ok ? "ok" : "MISSED");
    if (f.peak > 0) std::printf("  peak %.0f MB", f.peak);
    std::printf("\n");
    return ok;
}

// Connects the client and logs in as the large demo's first branch (the servers answer nothing
// else before a login).
void connectClient(const BenchStack& stack) {
    InstallSettings::setFilePath(QString::fromStdString(stack.value("ORV_CLIENT_INI")));
    TMainLinks& links = frmMainLinks();
    const QString host = QStringLiteral("HostName= 127.0.0.1");
    pConnectServerPort(links.SQLConnection1, host, QString::fromStdString(stack.value("ORV_MEMBER_PORT")));
    pConnectServerPort(links.SQLConnection2, host, QString::fromStdString(stack.value("ORV_CENTRAL_PORT")));
    if (foServerLogin(links.SQLConnection1, QString::fromLatin1(scaledata::kMid), QString::fromLatin1(scaledata::kHcode),
                      QString::fromLatin1(scaledata::kBranchPassword))
            .result != TServerLogin::Ok)
        throw std::runtime_error("the large demo's login was refused");
}

void demoSession() {
    gsMId = QString::fromLatin1(scaledata::kMid);
    gsHcode = gsUser = QString::fromLatin1(scaledata::kHcode);
    gsHname = QStringLiteral("강남본점");
    gsEName = QStringLiteral("오르반틱 데모상사");
    gsDate = QString::fromLatin1(scaledata::kToday);
    gsBASEDBSERVERIP = gsBLACKDBSERVERIP = QStringLiteral("127.0.0.1");
}

std::string q(const QString& s) { return s.toStdString(); }

} // namespace

int main(int argc, char** argv) {
    int employees = 2000, payEmployees = 1000, rounds = 5, taps = 20;
    bool byRequest = false;
    for (int i = 1; i < argc; ++i) {
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (!std::strcmp(argv[i], "--employees")) employees = next();
        else if (!std::strcmp(argv[i], "--pay-employees")) payEmployees = next();
        else if (!std::strcmp(argv[i], "--rounds")) rounds = next();
        else if (!std::strcmp(argv[i], "--taps")) taps = next();
        else if (!std::strcmp(argv[i], "--by-request")) byRequest = true;
        else {
            std::fprintf(stderr, "usage: %s [--employees N] [--pay-employees M] [--rounds R] [--taps K] [--by-request]\n", argv[0]);
            return 2;
        }
    }
    if (employees < 1 || payEmployees < 1 || rounds < 1 || taps < 1) {
        std::fprintf(stderr, "every number at least 1\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    YesPrompt prompt;
    setPromptService(&prompt);
    bool ok = true;
    try {
        BenchStack stack;
        std::printf("large demo of %d employees generated and loaded in %.1f s\n", employees,
                    scaledata::load(stack, employees));
        payrundata::Conn member = payrundata::connect(stack.conninfo("orvmember"));
        payrundata::Conn central = payrundata::connect(stack.conninfo("orvbase"));
        payrundata::Conn device = payrundata::connect(stack.conninfo("orvbe"));
        // The replays run as the member's own database role, under row-level security, as the
        // servers run the screens' requests; the connections above load and reset data.
        payrundata::Conn demoMember = payrundata::connect(stack.memberConninfo("orvmember", scaledata::kMid));
        payrundata::Conn demoCentral = payrundata::connect(stack.memberConninfo("orvbase", scaledata::kMid));
        connectClient(stack);
        demoSession();
        TMainLinks& links = frmMainLinks();

        // ---- the month matrix ----
        std::vector<double> onScreen, viaLibpq, perEmployee;
        double matrixPeak = 0, before = 0;
        int shown = 0;
        size_t statements = 0;
        {
            TfrmIpmIcMonCom screen;
            screen.resize(1300, 700);
            screen.show();
            screen.spnYear->setValue(2024);
            screen.spnMon->setValue(4);
            screen.Button1Click(); // warm-up
            before = residentMb();
            for (int r = 0; r < rounds; ++r) {
                Recorder rec;
                resetPeak();
                onScreen.push_back(seconds([&] {
                    screen.Button1Click();
                    screen.DBCtrlGrid1->viewport()->repaint();
                }));
                matrixPeak = std::max(matrixPeak, peakMb());
                statements = rec.requests().size();
                viaLibpq.push_back(replay(demoMember.get(), demoCentral.get(), rec.requests()));
                // The approved requests as they were read before: one statement per employee.
                perEmployee.push_back(seconds([&] {
                    const QString mid = gsMId, hcode = gsHcode, first = QStringLiteral("20240401"),
                                  last = QStringLiteral("20240430");
                    PGresult* res = PQexec(demoMember.get(), q(fsWorkAppCountSql(mid, hcode, first, last)).c_str());
                    QStringList swnos;
                    for (int i = 0; i < PQntuples(res); ++i) swnos << QString::fromUtf8(PQgetvalue(res, i, 0));
                    PQclear(res);
                    for (const QString& swno : swnos) run(demoMember.get(), q(fsWorkAppDetailSql(mid, hcode, first, last, swno)));
                }));
            }
            shown = screen.DBCtrlGrid1->model()->rowCount();
        }
        links.SQLConnection1.Close();

        // ---- relinking taps ----
        double linkScreen = 0, linkLibpq = 0, linkOneByOne = 0, linkPeak = 0;
        int linked = 0, offered = 0, linkCalls = 0;
        {
            const QString month = QStringLiteral("202405");
            const QString image = fsImageServerOrTell(2024);
            PGresult* res = PQexec(member.get(), q(fsUnlinkedListSql(gsBLACKDBSERVERIP, gsMId, gsHcode, month) +
                                                   QStringLiteral(", t.beintime, t.beidcode, t.gubun")).c_str());
            if (PQresultStatus(res) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(res));
            struct Tap { std::string mid, nal, card, time, fn; };
            std::vector<Tap> all;
            for (int i = 0; i < PQntuples(res); ++i)
                all.push_back({PQgetvalue(res, i, 0), PQgetvalue(res, i, 1), PQgetvalue(res, i, 2), PQgetvalue(res, i, 3),
                               PQgetvalue(res, i, 4)});
            PQclear(res);
            offered = int(all.size());
            if (int(all.size()) < 3 * taps) throw std::runtime_error("too few unlinked taps in the large demo");
            // Taps beyond the 3K used are set aside (marked with a mark no step reads) and given
            // back afterwards; the screen sees its K only.
            std::string setAside = "update bein set beichk = 'B' where mid = 'DEMO' and coalesce(beichk, '') = ''"
                                   " and substr(beinal, 1, 6) = '202405' and (beidcode, beintime) not in (values ";
            std::string setAsideOut = setAside;
            setAsideOut.replace(setAsideOut.find("bein set beichk"), 15, "beout set beochk");
            setAsideOut.replace(setAsideOut.find("coalesce(beichk"), 15, "coalesce(beochk");
            setAsideOut.replace(setAsideOut.find("substr(beinal"), 13, "substr(beonal");
            setAsideOut.replace(setAsideOut.find("(beidcode, beintime)"), 20, "(beidcode, beouttime)");
            std::string keep;
            for (int i = 0; i < 3 * taps; ++i)
                keep += (i ? ", ('" : "('") + all[size_t(i)].card + "', '" + all[size_t(i)].time + "'::timestamp)";
            run(device.get(), setAside + keep + ")");
            run(device.get(), setAsideOut + keep + ")");
            const auto linkTap = [&](const Tap& t) {
                return TLinkTap{QString::fromStdString(t.fn), QString::fromStdString(t.nal), QString::fromStdString(t.card),
                                QDateTime::fromString(QString::fromStdString(t.time).left(19),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
            };
            TfrmIpmIcMonCom screen;
            screen.show();
            screen.spnYear->setValue(2024);
            screen.spnMon->setValue(5);
            // The screen's statements for the first K taps (its calls of linkBatchSize taps), through libpq.
            const int batch = screen.linkBatchSize;
            linkLibpq = seconds([&] {
                for (int i = 0; i < taps; i += batch) {
                    QList<TLinkTap> calls;
                    for (int k = i; k < std::min(taps, i + batch); ++k) calls << linkTap(all[size_t(k)]);
                    run(demoMember.get(), q(fsLinkTapsSql(image, gsMId, gsHcode, calls)));
                }
            }) / taps;
            // The way before: one call per tap (taps 2K..3K).
            linkOneByOne = seconds([&] {
                for (int k = 2 * taps; k < 3 * taps; ++k)
                    run(demoMember.get(), q(fsLinkTapsSql(image, gsMId, gsHcode, {linkTap(all[size_t(k)])})));
            }) / taps;
            // The screen: from its first call to its last answer (the progress at 0 and at the end).
            std::vector<double> at;
            int done = 0;
            const auto t0 = std::chrono::steady_clock::now();
            QObject::connect(&screen, &TfrmIpmIcMonCom::linkProgress, [&](int n, int) {
                at.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                done = n;
            });
            Recorder rec;
            resetPeak();
            screen.btnPicSendClick();
            linkPeak = peakMb();
            for (const Request& r : rec.requests()) linkCalls += r.text.contains(QLatin1String("porvpersonlink")) ? 1 : 0;
            linkScreen = at.size() > 1 && done > 0 ? (at.back() - at.front()) / done : 0;
            const QString msg = prompt.last;
            linked = msg.section(QStringLiteral("건 연결"), 0, 0).toInt();
            run(device.get(), "update bein set beichk = null where beichk = 'B'");
            run(device.get(), "update beout set beochk = null where beochk = 'B'");
        }
        links.SQLConnection1.Close();

        // ---- the whole monthly pay run ----
        std::vector<double> payScreen, payLibpq;
        std::vector<Request> lastPayRun;
        double payPeak = 0;
        int payRows = 0, applies = 0;
        size_t payRequests = 0;
        {
            const payrundata::Generated generated = payrundata::create(central.get(), member.get(), payEmployees, 31);
            payrundata::Conn payMember = payrundata::connect(stack.memberConninfo("orvmember", payrundata::kMid));
            payrundata::Conn payCentral = payrundata::connect(stack.memberConninfo("orvbase", payrundata::kMid));
            // From here the client works as the generated member's branch.
            payrundata::logIn(links.SQLConnection1, generated.branchPassword);
            const std::string resetPay =
                std::string("delete from inpay where inmid = '") + payrundata::kMid + "' and inpaynal = '" +
                payrundata::kPayDate + "'";
            gsMId = QString::fromLatin1(payrundata::kMid);
            gsHcode = gsUser = QString::fromLatin1(payrundata::kHcode);
            gsDate = QStringLiteral("20240610");
            for (int r = 0; r <= rounds; ++r) { // round 0 warms up
                run(member.get(), resetPay);
                TfrmIpmIcMPay screen;
                screen.show();
                Recorder rec;
                resetPeak();
                const double t = seconds([&] {
                    screen.dtpPayDate->setDate(QDate(2024, 6, 10));
                    screen.Button1Click();
                    screen.Button7Click();
                    screen.pnlReceive->dtpworkday->setDate(QDate(2024, 5, 1));
                    screen.pnlReceive->dtpworkdayEnd->setDate(QDate(2024, 5, 31));
                    screen.btnReceiveRunClick();
                    screen.AdvGlowButton5Click();
                    screen.Button3Click();
                    screen.Button4Click();
                });
                payPeak = std::max(payPeak, peakMb());
                payRows = screen.cdsIpmIcCom.RecordCount();
                const std::vector<Request> sent = rec.requests();
                payRequests = sent.size();
                run(member.get(), resetPay);
                const double base = replay(payMember.get(), payCentral.get(), sent, &applies);
                if (r > 0) {
                    payScreen.push_back(t);
                    payLibpq.push_back(base);
                }
                if (r == rounds) lastPayRun = sent;
                links.SQLConnection1.Close();
            }
            // Where the replay's time goes, request by request, as the member's role and as the
            // administrative login (which row-level security does not apply to), in turns.
            if (byRequest) {
                std::vector<double> asRole(lastPayRun.size()), asAdmin(lastPayRun.size());
                for (int r = 0; r < rounds; ++r) {
                    for (int side = 0; side < 2; ++side) {
                        run(member.get(), resetPay);
                        const std::vector<double> each = side == 0
                            ? replayEach(payMember.get(), payCentral.get(), lastPayRun)
                            : replayEach(member.get(), central.get(), lastPayRun);
                        auto& sum = side == 0 ? asRole : asAdmin;
                        for (size_t i = 0; i < each.size(); ++i) sum[i] += each[i] / rounds;
                    }
                }
                std::printf("\npay run replay by request (means of %d), ms: member role / administrative login\n", rounds);
                for (size_t i = 0; i < lastPayRun.size(); ++i) {
                    const QString text = lastPayRun[i].text.simplified();
                    std::printf("%3zu %-7s %9.1f %9.1f  %s\n", i, q(lastPayRun[i].op).c_str(), asRole[i] * 1000,
                                asAdmin[i] * 1000, q(text.left(110)).c_str());
                }
                std::printf("    total   %9.1f %9.1f\n", std::accumulate(asRole.begin(), asRole.end(), 0.0) * 1000,
                            std::accumulate(asAdmin.begin(), asAdmin.end(), 0.0) * 1000);
            }
            payrundata::drop(central.get(), member.get());
            payMember.reset();
            payCentral.reset();
            pServerLogout();
            if (generated.madeRole) payrundata::dropRole(stack);
        }

        std::printf("\n%d rounds, medians; client resident before the matrix %.0f MB\n", rounds, before);
        const std::string matrixName = "month matrix \"조회\", " + std::to_string(employees) + " employees";
        const std::string payName = "whole monthly pay run, " + std::to_string(payEmployees) + " employees";
        ok &= print({matrixName.c_str(), median(onScreen), median(viaLibpq), 1.5, matrixPeak, roundRatio(onScreen, viaLibpq)}, "ms",
                    1000);
        std::printf("%-44s %d rows, %zu requests; under 1 s: %s; peak under 300 MB: %s\n", "", shown, statements,
                    median(onScreen) < 1 ? "ok" : "MISSED", matrixPeak < 300 ? "ok" : "MISSED");
        ok &= median(onScreen) < 1 && matrixPeak < 300 && shown == employees;
        std::printf("%-44s approved requests one statement per employee (before), libpq: %.1f ms\n", "",
                    median(perEmployee) * 1000);
        print({"relink, per tap", linkScreen, linkLibpq, 0, linkPeak}, "ms", 1000);
        std::printf("%-44s %d of %d taps linked by the screen in %d calls (%d unlinked in the month); <= 20 ms: %s\n",
                    "", linked, taps, linkCalls, offered, linkScreen <= 0.020 ? "ok" : "MISSED");
        std::printf("%-44s one call per tap (before), libpq: %.1f ms per tap\n", "", linkOneByOne * 1000);
        ok &= linkScreen <= 0.020;
        ok &= print({payName.c_str(), median(payScreen), median(payLibpq), 1.5, payPeak, roundRatio(payScreen, payLibpq)}, "ms",
                    1000);
        std::printf("%-44s %d rows (of %d), %zu requests (%d apply requests not replayed); under 5 s: %s\n", "",
                    payRows, payEmployees, payRequests, applies, median(payScreen) < 5 ? "ok" : "MISSED");
        ok &= median(payScreen) < 5 && payRows == payEmployees;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvantik-scalebench: %s\n", e.what());
        return 1;
    }
    setPromptService(nullptr);
    return ok ? 0 : 1;
}

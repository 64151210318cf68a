/*
 * Turns the staff, attendance and photos into four SQL scripts: centralSql for the central
 * database (server list, member, login log, notices, device registry), memberSql for the member
 * database, deviceSql for the raw device taps, and imageSql for the card records' photos. Each
 * script opens with header's begin and a truncate of every table it fills, and ends with commit.
 * memberSql, deviceSql and imageSql each emit the demo_photo table before their rows. centralSql
 * and recordsSql draw from the shared random source, so calling the methods in another order
 * changes those values.
 */
#include "demowriter.h"

#include "demoattendance.h"
#include "demophotos.h"
#include "demorandom.h"
#include "demostaff.h"
#include "publicholidays.h"
#include "sqlinsert.h"

#include <set>

namespace {

using S = SqlInsert;

const QString kCompany = QStringLiteral("오르반틱 데모상사");

// Where each branch's devices and staff phones are, for the record columns the devices fill.
struct Place {
    // Indexed directly by the employee's branch index, with one entry per branch.
    const char* deviceIp;
    const char* mac;
    double lat, lng;
};
const Place kPlaces[] = {{"192.168.10.21", "00:1A:2B:3C:4D:01", 37.50045, 127.03660},
                         {"192.168.20.21", "00:1A:2B:3C:4D:02", 37.55630, 126.92360}};

} // namespace

// Only references are kept, so the staff, attendance, photos, hosts and random source must outlive
// the writer.
DemoWriter::DemoWriter(DemoRandom& random, const DemoHosts& hosts, const QDate& today, const DemoStaff& staff,
                       const DemoAttendance& attendance, const DemoPhotos& photos)
    : m_random(random), m_hosts(hosts), m_today(today), m_staff(staff), m_attendance(attendance), m_photos(photos) {}

// The truncate runs inside the same transaction as the inserts, so a failing statement leaves the
// previous rows in place.
QString DemoWriter::header(const QString& database, const QString& tables) const {
    return QStringLiteral("-- ORVANTIK demo data for the database %1, made by orvantik-demogen for %2.\n"
                          "-- It replaces every row of the tables it fills.\n"
                          "begin;\n\ntruncate table %3;\n\n")
        .arg(database, m_today.toString(Qt::ISODate), tables);
}

// An invalid date goes to S::text as an empty string, not as S::null().
QString DemoWriter::day(const QDate& d) const { return S::text(d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString()); }

// Written to both the central and the member script, so both hold the same member row, joined one
// year before today.
QString DemoWriter::members() const {
    S ins(QStringLiteral("inmember"), {"inmid", "inrpw", "inname", "inphone", "inonal", "inserver", "inemail",
                                        "ininal", "iniregtime", "inbigo1"});
    const QDate joined = m_today.addYears(-1);
    ins.add({S::text(kMemberId), S::text(kMemberPassword), S::text(kCompany), S::text("01058880001"), S::text(""),
             S::text(m_hosts.memberServer), S::text("demo@example.com"), day(joined),
             S::moment(QDateTime(joined, QTime(10, 0))), S::text("1")});
    return ins.sql();
}

QString DemoWriter::centralSql() {
    QString out = header(QStringLiteral("orvbase"), QStringLiteral("serverinfo, inmember, logdata, notice, bsetting"));

    S servers(QStringLiteral("serverinfo"), {"appdomain", "dbaddress", "bedbaddress"});
    // When the base and member servers are the same host, one row carries both addresses.
    // Otherwise the base row's third column is empty.
    if (m_hosts.baseServer == m_hosts.memberServer) {
        servers.add({S::text(m_hosts.baseServer), S::text(m_hosts.dbHost), S::text(m_hosts.dbHost)});
    } else {
        servers.add({S::text(m_hosts.baseServer), S::text(m_hosts.dbHost), S::text("")});
        servers.add({S::text(m_hosts.memberServer), S::text(m_hosts.dbHost), S::text(m_hosts.dbHost)});
    }
    // The set removes duplicates, so the list yields one to three year rows. For example, when the
    // first attendance day falls in the previous year, both that year and the current one are
    // written.
    std::set<int> years{2019, m_attendance.firstDay().year(), m_today.year()};
    for (int y : years) servers.add({S::text(QString::number(y)), S::text(m_hosts.dbHost), S::text("")});
    out += servers.sql() + members();

    S logins(QStringLiteral("logdata"), {"logdate", "logmid", "loguid", "logip", "logtime"});
    // Five logins, from five days ago to yesterday, alternating branches by i % 2 and each falling
    // at a random minute between 08:40 and 08:59.
    for (int i = 5; i >= 1; --i) {
        const QString hcode = m_staff.branches().at(i % 2).hcode;
        logins.add({day(m_today.addDays(-i)), S::text(kMemberId), S::text(hcode), S::text("127.0.0.1"),
                    S::text(QStringLiteral("08:%1").arg(m_random.between(40, 59)))});
    }
    out += logins.sql();

    // Notice numbers restart for each posting day, which is why the two notices posted ten days
    // ago are 01 and 02. The last notice expired 90 days ago.
    S notices(QStringLiteral("notice"), {"program", "ntdate", "ntno", "ntedate", "ntdesc"});
    const QString product = QStringLiteral("ORVANTIK");
    notices.add({S::text(product), day(m_today.addDays(-30)), S::text("01"), day(m_today.addDays(60)),
                 S::text(QStringLiteral("ORVANTIK 을 이용해 주셔서 감사합니다.\n"
                                        "매일 출/퇴근 현황을 확인하고, 월말에는 급여 관리에서 직원수신 후 "
                                        "예상금액계산, 보험/세금계산, 저장 순서로 급여를 정리하세요."))});
    notices.add({S::text(product), day(m_today.addDays(-10)), S::text("01"), day(m_today.addDays(30)),
                 S::text(QStringLiteral("고객센터 운영시간 안내: 평일 09:00~18:00 (점심시간 12:00~13:00)"))});
    notices.add({S::text(product), day(m_today.addDays(-10)), S::text("02"), day(m_today.addDays(30)),
                 S::text(QStringLiteral("근로소득 간이세액표와 4대보험 요율이 최신 기준으로 반영되었습니다."))});
    notices.add({S::text(product), day(m_today.addDays(-120)), S::text("01"), day(m_today.addDays(-90)),
                 S::text(QStringLiteral("서버 정기 점검 안내: 새벽 02:00~04:00 동안 접속이 제한됩니다."))});
    out += notices.sql();

    S devices(QStringLiteral("bsetting"), {"serial", "hno", "major", "minor", "mid", "ename", "hcode", "hname", "regdate2"});
    const auto& branches = m_staff.branches();
    struct Device { int branch; bool assigned; const char* hno; };
    // Seven devices: three at the first branch (two assigned), two at the second (one assigned),
    // and two under other business numbers that are never assigned.
    const Device plan[] = {{0, true, nullptr}, {0, true, nullptr}, {0, false, nullptr}, {1, true, nullptr},
                           {1, false, nullptr}, {-1, false, "105-81-55555"}, {-1, false, "220-88-77777"}};
    int n = 0;
    for (const Device& d : plan) {
        ++n;
        const QString serial = QStringLiteral("24%1").arg(m_random.between(100000, 999999));
        const QString hno = d.branch >= 0 ? branches.at(d.branch).hno : QString::fromLatin1(d.hno);
        // The major number is 1000 plus the branch index, or 1009 for devices outside the member.
        // The minor number is the running count n from 1.
        const QString major = QString::number(1000 + (d.branch < 0 ? 9 : d.branch));
        if (d.assigned) {
            const DemoBranch& b = branches.at(d.branch);
            devices.add({S::text(serial), S::text(hno), S::text(major), S::text(QString::number(n)), S::text(kMemberId),
                         S::text(kCompany), S::text(b.hcode), S::text(b.name),
                         S::moment(QDateTime(m_today.addDays(-200 + n), QTime(10, 30)))});
        } else {
            // Unassigned devices keep only serial, business number, major and minor.
            devices.add({S::text(serial), S::text(hno), S::text(major), S::text(QString::number(n)), S::text(""), S::text(""),
                         S::text(""), S::text(""), S::moment({})});
        }
    }
    out += devices.sql();
    return out + QStringLiteral("\ncommit;\n");
}

QString DemoWriter::branchesSql() const {
    S ins(QStringLiteral("inhcode"), {"mid", "hcode", "hname", "hupw", "hman", "howner", "hno", "hitem", "hstatus",
                                       "htel", "hphone", "hinal", "honal", "hzipcode", "haddr1", "haddr2", "hchk",
                                       "hversion", "hmail", "status", "hregtime"});
    int i = 0;
    for (const DemoBranch& b : m_staff.branches()) {
        const QDate opened = b.opened;
        ins.add({S::text(kMemberId), S::text(b.hcode), S::text(b.name), S::text(b.password), S::text(b.manager),
                 S::text("박대표"), S::text(b.hno), S::text("음식점"), S::text("서비스"), S::text(b.phone),
                 S::text("01058880001"), day(opened), S::text(""), S::text(b.zip), S::text(b.addr1),
                 S::text(b.addr2), S::text("1"), S::text(i == 0 ? "1" : "0"), S::text("demo@example.com"),
                 S::text("1"), S::moment(QDateTime(opened, QTime(10, 0)))});
        ++i;
    }
    return ins.sql();
}

QString DemoWriter::employeesSql() const {
    S mast(QStringLiteral("inmast"), {"inmid", "inhcode", "inswno", "inidcode", "inname", "inename", "injuno", "inbirth",
                                       "ingender", "inforeigner", "inzipcode", "inaddr1", "inaddr2", "inbank", "inbankno",
                                       "inphone", "ininal", "inonal", "inpname", "indname", "inrfcard", "inpicchk", "inpic"});
    S work(QStringLiteral("inmastwork"), {"inmid", "inhcode", "inswno", "inidcode", "inmgubun", "inmoney", "inpaygubn",
                                           "inbuinwon", "indgubun", "indate", "inworkt", "inrestt", "insudangt", "ingongt",
                                           "ininsurt", "intaxt"});
    const auto& branches = m_staff.branches();
    // Every employee gets an inmast row, but the inmastwork row is skipped when withWorkRow is
    // false.
    for (const DemoEmployee& e : m_staff.employees()) {
        const QString hcode = branches.at(e.branch).hcode;
        mast.add({S::text(kMemberId), S::text(hcode), S::text(e.swno), S::text(e.idcode), S::text(e.name),
                  S::text(e.ename), S::text(e.juno), S::text(e.birth), S::text(e.gender), S::text(e.foreigner),
                  S::text(e.zip), S::text(e.addr1), S::text(e.addr2), S::text(e.bank), S::text(e.bankno),
                  S::text(e.phone), day(e.hired), day(e.resigned), S::text(e.department), S::text(e.title),
                  S::text(e.card), S::text(e.photoFlag), S::photo(e.photo)});
        if (!e.withWorkRow) continue;
        work.add({S::text(kMemberId), S::text(hcode), S::text(e.swno), S::text(e.idcode), S::text(e.mgubun),
                  S::number(e.money), S::text(e.paygubn), S::number(e.dependants), S::text(e.dgubun), S::text(e.indate),
                  S::text(e.workt), S::text(e.restt), S::text(e.sudangt), S::text(e.gongt), S::text(e.insurt),
                  S::text(e.taxt)});
    }
    return mast.sql() + work.sql();
}

QString DemoWriter::settingsSql() const {
    QStringList timeCols{"inmid", "inhcode"};
    for (int k = 1; k <= 5; ++k)
        for (const char* c : {"inhour", "inmin", "outhour", "outmin", "rshour", "rsmin", "rehour", "remin"})
            timeCols << QString::fromLatin1(c) + QString::number(k);
    timeCols << "regdate" << "regid";
    S times(QStringLiteral("intimeconf"), timeCols);
    S pays(QStringLiteral("inpayconf"), {"inmid", "inhcode", "insuname1", "insuname2", "insuname3", "insuname4",
                                          "insuname5", "insuchk1", "insuchk2", "insuchk3", "insuchk4", "insuchk5",
                                          "ingoname1", "ingoname2", "ingoname3", "ingoname4", "ingoname5", "regdate",
                                          "regid", "infive", "inilhal", "inmonthhours"});
    S holidays(QStringLiteral("inholiday"), {"inmid", "inhcode", "inhdate", "inhname"});
    bool first = true;
    for (const DemoBranch& b : m_staff.branches()) {
        QStringList v{S::text(kMemberId), S::text(b.hcode)};
        for (int k = 0; k < 5; ++k) {
            // value() gives a default, all-zero period past the end of the list, so missing slots
            // are written as zeros, just like empty ones.
            const DemoPeriod w = b.work.value(k), r = b.rest.value(k);
            for (int n : {w.startHour, w.startMinute, w.endHour, w.endMinute, r.startHour, r.startMinute, r.endHour,
                          r.endMinute})
                v << S::number(n);
        }
        const QDateTime set(m_today.addYears(-1), QTime(11, 0));
        times.add(v << S::moment(set) << S::text(b.hcode));
        // allowances, allowanceTax and deductions must each hold five entries, or the values stop
        // lining up with the 22 columns.
        QStringList p{S::text(kMemberId), S::text(b.hcode)};
        for (const QString& s : b.allowances) p << S::text(s);
        for (const QString& s : b.allowanceTax) p << S::text(s);
        for (const QString& s : b.deductions) p << S::text(s);
        // The first branch employs five or more (premiums apply), the others fewer.
        pays.add(p << S::moment(set.addSecs(600)) << S::text(b.hcode) << S::text(first ? QStringLiteral("1") : QStringLiteral("0")) << S::text(QStringLiteral("1"))
                   << S::number(209));
        first = false;
        // Every branch gets its own copy of each fixed public holiday.
        for (int i = 0; i < TPublicHolidays::fixedDates().size(); ++i)
            holidays.add({S::text(kMemberId), S::text(b.hcode), S::text(TPublicHolidays::fixedDates()[i]),
                          S::text(TPublicHolidays::fixedNames()[i])});
    }
    return times.sql() + pays.sql() + holidays.sql();
}

QString DemoWriter::recordsSql() {
    S ins(QStringLiteral("ininout"), {"inmid", "inhcode", "inswno", "inidcode", "innal", "inintime", "inouttime",
                                       "ininregdate", "inoutregdate", "inchk", "inip", "inmacaddr", "inlat", "inlng",
                                       "inintimew", "inouttimew", "inwreguid", "ininwregdate", "inwupuid", "ininwupdate"});
    const auto& staff = m_staff.employees();
    const auto& branches = m_staff.branches();
    // The database numbers each record under a lock held to the end of the transaction, one per
    // employee and day: a large staff's records are committed in parts the lock table can hold.
    constexpr int kRecordsPerTransaction = 8000;
    QString parts;
    for (const DemoRecord& r : m_attendance.records()) {
        if (ins.rows() == kRecordsPerTransaction) {
            parts += ins.sql() + QStringLiteral("\ncommit;\nbegin;\n\n");
            ins.clear();
        }
        const DemoEmployee& e = staff.at(r.employee);
        const Place& place = kPlaces[e.branch];
        // A record with neither device time is hand-entered: inchk, address, MAC and coordinates
        // stay NULL.
        const bool device = r.in.isValid() || r.out.isValid();
        const QString hcode = branches.at(e.branch).hcode;
        QString lat, lng;
        // Records from the mobile application get coordinates within ±0.0003 degrees of the
        // branch. Card records leave them NULL.
        if (device && !r.byCard) {
            lat = QString::number(place.lat + m_random.between(-300, 300) / 1e6, 'f', 6);
            lng = QString::number(place.lng + m_random.between(-300, 300) / 1e6, 'f', 6);
        }
        // by is NULL when the record was never corrected, so both pairs of correction columns stay
        // NULL.
        const QString by = r.fixedAt.isValid() ? S::text(hcode) : S::null();
        // Card records are identified by the card and others by the id code. Register times come
        // one second after the device times, while imageSql uses two seconds.
        ins.add({S::text(kMemberId), S::text(hcode), S::text(e.swno), S::text(r.byCard ? e.card : e.idcode),
                 day(r.day), S::moment(r.in), S::moment(r.out),
                 S::moment(r.in.isValid() ? r.in.addSecs(1) : QDateTime()),
                 S::moment(r.out.isValid() ? r.out.addSecs(1) : QDateTime()),
                 device ? S::text(r.byCard ? "1" : "2") : S::null(),
                 device ? S::text(r.byCard ? QString::fromLatin1(place.deviceIp) : QStringLiteral("10.64.%1.%2").arg(
                                                m_random.between(0, 255)).arg(m_random.between(1, 254)))
                        : S::null(),
                 device && r.byCard ? S::text(QString::fromLatin1(place.mac)) : S::null(),
                 lat.isEmpty() ? S::null() : S::text(lat), lng.isEmpty() ? S::null() : S::text(lng),
                 S::moment(r.inFixed), S::moment(r.outFixed),
                 r.fixedOnUpdate ? S::null() : by, S::moment(r.fixedOnUpdate ? QDateTime() : r.fixedAt),
                 r.fixedOnUpdate ? by : S::null(), S::moment(r.fixedOnUpdate ? r.fixedAt : QDateTime())});
    }
    return QStringLiteral("-- inseq is numbered by the database in insert order: 1, 2 within an employee's day\n") +
           parts + ins.sql();
}

QString DemoWriter::requestsSql() const {
    S ins(QStringLiteral("inworkapprove"), {"inwmid", "inwhcode", "inwswno", "inwidcode", "inwseq", "inwdate", "inwgubn",
                                             "inwgubn1", "inwdate1", "inwdate2", "inwtime1", "inwtime2", "inwchangetime",
                                             "inwtext", "inwpname", "inwdname", "inwedate", "inwreturntext", "inwreuser",
                                             "inwredate"});
    const auto& staff = m_staff.employees();
    for (const DemoRequest& r : m_attendance.requests()) {
        const DemoEmployee& e = staff.at(r.employee);
        const QString hcode = m_staff.branches().at(e.branch).hcode;
        const bool decided = r.decided.isValid();
        // A decided request names the branch code as the deciding user. stateNull writes NULL in
        // place of the state text. Department and title are copied from the employee at the time
        // of writing.
        ins.add({S::text(kMemberId), S::text(hcode), S::text(e.swno), S::text(e.idcode), S::number(r.seq), day(r.filed),
                 S::text(r.kind), r.stateNull ? S::null() : S::text(r.state), day(r.from), day(r.to), S::text(r.time1),
                 S::text(r.time2), S::moment(r.changeTime), S::text(r.reason), S::text(e.department),
                 S::text(e.title), day(r.decided), S::text(r.returnReason), S::text(decided ? hcode : QString()),
                 S::moment(r.decidedAt)});
    }
    return ins.sql();
}

QString DemoWriter::memberSql() {
    QString out = header(QStringLiteral("orvmember"),
                         QStringLiteral("inmember, inhcode, inmast, inmastwork, ininout, inworkapprove, intimeconf, "
                                        "inpayconf, inholiday, inpay"));
    out += m_photos.tableSql();
    out += members() + branchesSql() + employeesSql() + settingsSql() + recordsSql() + requestsSql();
    return out + QStringLiteral("\ncommit;\n");
}

QString DemoWriter::deviceSql() {
    QString out = header(QStringLiteral("orvbe"), QStringLiteral("bein, beout"));
    out += m_photos.tableSql();
    S in(QStringLiteral("bein"), {"mid", "beihcode", "beinal", "beidcode", "beintime", "beichk", "beinpic"});
    S outs(QStringLiteral("beout"), {"mid", "beohcode", "beonal", "beidcode", "beouttime", "beochk", "beoutpic"});
    // Taps are split by checkIn into bein and beout. A tap that was never linked gets NULL in the
    // check column.
    for (const DemoTap& t : m_attendance.taps()) {
        const QString hcode = m_staff.branches().at(t.branch).hcode;
        (t.checkIn ? in : outs)
            .add({S::text(kMemberId), S::text(hcode), day(t.time.date()), S::text(t.card), S::moment(t.time),
                  t.linked ? S::text("1") : S::null(), S::photo(t.photo)});
    }
    return out + in.sql() + outs.sql() + QStringLiteral("\ncommit;\n");
}

QString DemoWriter::imageSql() {
    QString out = header(QStringLiteral("orvantik"), QStringLiteral("ininoutpic"));
    out += m_photos.tableSql();
    S pics(QStringLiteral("ininoutpic"), {"inmid", "inswno", "inidcode", "innal", "inhcode", "inseq", "inintime",
                                           "inouttime", "ininupdate", "inoutupdate", "ininpic", "inoutpic"});
    const auto& staff = m_staff.employees();
    for (const DemoRecord& r : m_attendance.records()) {
        // Only card records with at least one device time get a picture row. The row's seq is the
        // record's own seq, so it matches the inseq that the database numbers in the same order.
        if (!r.byCard || !(r.in.isValid() || r.out.isValid())) continue;
        const DemoEmployee& e = staff.at(r.employee);
        pics.add({S::text(kMemberId), S::text(e.swno), S::text(e.card), day(r.day),
                  S::text(m_staff.branches().at(e.branch).hcode), S::number(r.seq), S::moment(r.in), S::moment(r.out),
                  S::moment(r.in.isValid() ? r.in.addSecs(2) : QDateTime()),
                  S::moment(r.out.isValid() ? r.out.addSecs(2) : QDateTime()), S::photo(r.inPhoto),
                  S::photo(r.outPhoto)});
    }
    return out + pics.sql() + QStringLiteral("\ncommit;\n");
}

// Plain text, not SQL: the member's and each branch's passwords, with the first branch used for
// the example login.
QString DemoWriter::credentials() const {
    QString out = QStringLiteral("Demo member: %1 (%2)\n").arg(kMemberId, kCompany);
    out += QStringLiteral("  member password (also the administrator password of the settings screens): %1\n")
               .arg(kMemberPassword);
    for (const DemoBranch& b : m_staff.branches())
        out += QStringLiteral("  branch %1 (%2): password %3\n").arg(b.hcode, b.name, b.password);
    out += QStringLiteral("Log in with member id, branch id and branch password, e.g. %1 / %2 / %3\n")
               .arg(kMemberId, m_staff.branches().at(0).hcode, m_staff.branches().at(0).password);
    return out;
}

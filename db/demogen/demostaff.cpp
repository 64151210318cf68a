/*
 * Builds the two branches by hand and then each employee by index. Almost every field comes from
 * the index i by remainders, so every combination of pay type, pay cycle, day type and flags
 * recurs on a fixed cycle. Names, dates, numbers and cards come from the shared random source.
 * makeBranches must run first, because each employee reads its branch's code, opening date and
 * work periods. The last few indices are reserved for special cases. The same seed, date and sizes
 * give the same staff.
 */
#include "demostaff.h"

#include "demorandom.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

// Employees from index firstBranchSize onward belong to the second branch.
constexpr int kSecondBranchSize = 14;

struct Name {
    const char* hangul;
    const char* latin;
};

// Each name pairs a Hangul spelling with a Latin one. The Hangul parts form the name, and the
// Latin parts form the English name with the given name first.
const std::array<Name, 12> kSurnames{{{"김", "Kim"}, {"이", "Lee"}, {"박", "Park"}, {"최", "Choi"},
    {"정", "Jung"}, {"강", "Kang"}, {"조", "Cho"}, {"윤", "Yoon"}, {"장", "Jang"}, {"임", "Lim"},
    {"한", "Han"}, {"오", "Oh"}}};
const std::array<Name, 24> kGivenMale{{{"민준", "Minjun"}, {"서준", "Seojun"}, {"도윤", "Doyun"},
    {"예준", "Yejun"}, {"시우", "Siwoo"}, {"하준", "Hajun"}, {"주원", "Juwon"}, {"지호", "Jiho"},
    {"지후", "Jihu"}, {"준우", "Junwoo"}, {"현우", "Hyunwoo"}, {"건우", "Gunwoo"}, {"우진", "Woojin"},
    {"선우", "Sunwoo"}, {"서진", "Seojin"}, {"민재", "Minjae"}, {"현준", "Hyunjun"}, {"연우", "Yeonwoo"},
    {"유준", "Yujun"}, {"정우", "Jungwoo"}, {"승우", "Seungwoo"}, {"승현", "Seunghyun"},
    {"시윤", "Siyoon"}, {"준혁", "Junhyuk"}}};
const std::array<Name, 24> kGivenFemale{{{"서연", "Seoyeon"}, {"서윤", "Seoyoon"}, {"지우", "Jiwoo"},
    {"서현", "Seohyun"}, {"민서", "Minseo"}, {"하은", "Haeun"}, {"하윤", "Hayoon"}, {"윤서", "Yoonseo"},
    {"지유", "Jiyu"}, {"지민", "Jimin"}, {"채원", "Chaewon"}, {"수아", "Sua"}, {"지아", "Jia"},
    {"지윤", "Jiyoon"}, {"다은", "Daeun"}, {"은서", "Eunseo"}, {"예은", "Yeeun"}, {"수빈", "Subin"},
    {"소율", "Soyul"}, {"예린", "Yerin"}, {"하린", "Harin"}, {"예서", "Yeseo"}, {"유나", "Yuna"},
    {"수연", "Suyeon"}}};

// Pay type and pay cycle side by side: the first nine cover all nine pairs.
const std::array<const char*, 12> kPayType{"2", "0", "1", "2", "0", "2", "1", "0", "2", "2", "0", "1"};
const std::array<const char*, 12> kPayCycle{"2", "2", "0", "1", "1", "2", "1", "0", "2", "0", "2", "2"};
// kDayType repeats every eight employees. kDesignated is read only for day type 3, the type that
// needs a designated-days pattern.
const std::array<const char*, 8> kDayType{"0", "0", "2", "3", "1", "0", "0", "2"};
const std::array<const char*, 4> kDesignated{"1010100", "0101010", "1100110", "1111000"};

const QStringList kBanks{"국민은행", "신한은행", "우리은행", "하나은행", "농협은행", "기업은행", "카카오뱅크"};
const QStringList kStreets{"테헤란로", "강남대로", "논현로", "양화로", "와우산로", "독막로", "월드컵북로"};

// Health, pension, long-term care, employment, as the employee register lists them. Salaried
// staff have all four; part-timers on hourly pay half the time only employment insurance; day
// labourers employment insurance or none; no pension from sixty, no employment insurance from
// sixty-five; long-term care only with health.
QString insuranceFlags(const QString& payType, int age, int i) {
    // Examples: pay type 1 at i=8 (8 % 4 == 0) gives 0000. Pay type 2 at age 62 gives 1011, and at
    // age 66 it gives 1010.
    bool health = true, pension = age < 60, care = true, employment = true;
    if (payType == QLatin1String("1")) {
        health = pension = care = false;
        employment = i % 4 != 0;
    } else if (payType == QLatin1String("0") && i % 3 == 1) {
        health = pension = care = false; // short hours
    }
    if (age >= 65) employment = false;
    auto f = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
    return QString(f(health)) + f(pension) + f(care && health) + f(employment);
}

// Writes bit k as character k, lowest bit first. For example, bits 6 at width 5 give 01100.
QString flagsOf(unsigned bits, int width) {
    QString s;
    for (int i = 0; i < width; ++i) s += (bits >> i) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

DemoPeriod period(int sh, int sm, int eh, int em) { return DemoPeriod{sh, sm, eh, em}; }

} // namespace

// Dependants a person of that age plausibly supports (themselves included).
int DemoStaff::dependantsFor(int age) {
    // chance() uses one between() call, so every age band advances the generator by exactly one
    // draw.
    if (age < 30) return m_random.chance(85) ? 1 : 2;
    if (age < 40) return m_random.between(1, 3);
    if (age < 60) return m_random.between(2, 5);
    return m_random.between(1, 2);
}

DemoStaff::DemoStaff(DemoRandom& random, const QDate& today, int photoCount, int firstBranchSize)
    : m_random(random), m_today(today), m_firstBranch(qMax(1, firstBranchSize)) {
    makeBranches();
    makeEmployees(photoCount);
}

void DemoStaff::makeBranches() {
    DemoBranch gangnam;
    gangnam.hcode = QStringLiteral("GANGNAM");
    gangnam.name = QStringLiteral("강남본점");
    gangnam.password = QStringLiteral("gangnam1");
    gangnam.hno = QStringLiteral("211-86-10001");
    gangnam.manager = QStringLiteral("김지배");
    gangnam.phone = QStringLiteral("0215880001");
    gangnam.zip = QStringLiteral("06236");
    gangnam.addr1 = QStringLiteral("서울특별시 강남구 테헤란로 152");
    gangnam.addr2 = QStringLiteral("12층");
    // The opening dates lie well before any hire. This one is about 1498 days back, while
    // makeEmployees hires at most 1100 days back.
    gangnam.opened = m_today.addYears(-4).addDays(-37);
    // Each branch gets five work and rest slots, which settingsSql writes out. Here the fourth
    // work period, 22:00 to 07:00, is overnight, and this is the only branch where that slot is
    // filled.
    gangnam.work = {period(9, 0, 18, 0), period(10, 0, 19, 0), period(14, 0, 23, 0), period(22, 0, 7, 0), {}};
    gangnam.rest = {period(12, 0, 13, 0), period(15, 0, 15, 30), period(18, 0, 18, 30), period(2, 0, 3, 0), {}};
    // Empty strings pad the five slots. An allowance with no name has an empty tax class.
    gangnam.allowances = {"식대", "차량유지비", "직책수당", "야간근로수당", ""};
    gangnam.allowanceTax = {"1", "2", "0", "0", ""};
    gangnam.deductions = {"가불금", "사내대출상환", "경조회비", "", ""};

    DemoBranch hongdae;
    hongdae.hcode = QStringLiteral("HONGDAE");
    hongdae.name = QStringLiteral("홍대점");
    hongdae.password = QStringLiteral("hongdae1");
    hongdae.hno = QStringLiteral("211-86-10002");
    hongdae.manager = QStringLiteral("이점장");
    hongdae.phone = QStringLiteral("0233340002");
    hongdae.zip = QStringLiteral("04038");
    hongdae.addr1 = QStringLiteral("서울특별시 마포구 양화로 160");
    hongdae.addr2 = QStringLiteral("2층");
    hongdae.opened = m_today.addYears(-2).addDays(-11);
    // Slot 3 is empty here, so workFlags never gives this branch's staff the night period.
    hongdae.work = {period(8, 0, 17, 0), period(11, 0, 20, 0), period(15, 0, 23, 0), {}, {}};
    hongdae.rest = {period(12, 0, 13, 0), period(17, 0, 17, 30), {}, {}, {}};
    hongdae.allowances = {"식대", "교통비", "성과급", "", ""};
    hongdae.allowanceTax = {"1", "0", "", "", ""};
    hongdae.deductions = {"가불금", "", "", "", ""};

    m_branches = {gangnam, hongdae};
}

QString DemoStaff::residentNumber(const QDate& birth, bool male, bool foreigner) {
    const bool after2000 = birth.year() >= 2000;
    // The sex digit is 1 for male and 2 for female, plus 2 if born in 2000 or later, plus 4 for a
    // foreigner. For example, a foreign woman born in 2001 gets 8.
    int sex = male ? 1 : 2;
    if (after2000) sex += 2;
    if (foreigner) sex += 4;
    QString digits = birth.toString(QStringLiteral("yyMMdd")) + QString::number(sex) +
                     m_random.text(QStringLiteral("0123456789"), 5);
    // The twelve digits (six of birth date, one of sex, five random) are weighted and summed.
    static constexpr std::array<int, 12> weights{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += digits.at(i).digitValue() * weights[i];
    // For example, a sum of 100 leaves 1 modulo 11, 11 - 1 = 10, and 10 % 10 = 0. A foreigner's
    // check digit is then shifted by 2, giving 2.
    int check = (11 - sum % 11) % 10;
    if (foreigner) check = (check + 2) % 10;
    // The result has 14 characters: yyMMdd, a hyphen, the sex digit, five random digits and the
    // check digit.
    return digits.left(6) + QLatin1Char('-') + digits.mid(6) + QString::number(check);
}

// Which of the branch's work periods apply. Several periods must start and end strictly later
// one after the other, as the employee register demands.
QString DemoStaff::workFlags(const DemoBranch& branch, int i) {
    // Only slot 3 is checked. Where it is empty, the case that would take the night period falls
    // back to the first period.
    const bool night = branch.work.size() > 3 && !branch.work[3].empty();
    // Out of every ten employees: five take period 1, two take period 2, one takes period 3, and
    // one takes the night period or period 1. The one with i % 10 == 9 takes periods 1 and 2
    // together, which start and end later one after the other at both branches.
    switch (i % 10) {
    case 0: case 1: case 2: case 5: case 8: return QStringLiteral("10000");
    case 3: case 6: return QStringLiteral("01000");
    case 4: return QStringLiteral("00100");
    case 7: return night ? QStringLiteral("00010") : QStringLiteral("10000");
    default: return QStringLiteral("11000");
    }
}

void DemoStaff::makeEmployees(int photoCount) {
    // Keyed by branch code plus YYMM, so numbering restarts for each branch and each month.
    std::map<QString, int> perMonth; // branch + YYMM -> last sequence
    std::set<QString> cards;
    const int kEmployees = m_firstBranch + kSecondBranchSize;
    for (int i = 0; i < kEmployees; ++i) {
        DemoEmployee e;
        e.branch = i < m_firstBranch ? 0 : 1;
        const DemoBranch& b = m_branches.at(e.branch);
        const bool male = i % 2 == 0;
        // Draws happen in the same order for every employee, so adding or removing a draw here
        // shifts every later value. Nothing stops two employees from drawing the same name.
        const Name& sur = kSurnames[std::size_t(m_random.between(0, int(kSurnames.size()) - 1))];
        const Name& given = male ? kGivenMale[std::size_t(m_random.between(0, int(kGivenMale.size()) - 1))]
                                 : kGivenFemale[std::size_t(m_random.between(0, int(kGivenFemale.size()) - 1))];
        e.name = QString::fromUtf8(sur.hangul) + QString::fromUtf8(given.hangul);
        e.ename = QString::fromUtf8(given.latin) + QLatin1Char(' ') + QString::fromUtf8(sur.latin);
        e.gender = male ? QStringLiteral("M") : QStringLiteral("W");
        // Every thirteenth employee from index 7 is a foreigner. Non-foreigners with i % 17 == 16,
        // such as index 16, get an empty nationality instead of K.
        const bool foreigner = i % 13 == 7;
        e.foreigner = foreigner ? QStringLiteral("F") : (i % 17 == 16 ? QString() : QStringLiteral("K"));
        // Days stop at 28, so the date is valid in every month.
        const QDate birth(m_random.between(1958, 2004), m_random.between(1, 12), m_random.between(1, 28));
        e.birth = birth.toString(QStringLiteral("yyyyMMdd"));
        // Indices with i % 9 == 4 (4, 13, 22, ...) have no resident number.
        e.juno = i % 9 == 4 ? QString() : residentNumber(birth, male, foreigner);
        e.phone = QStringLiteral("010") + m_random.text(QStringLiteral("0123456789"), 8);
        e.zip = QString::number(m_random.between(10000, 63999)).rightJustified(5, QLatin1Char('0'));
        e.addr1 = QStringLiteral("서울특별시 ") + (e.branch == 0 ? QStringLiteral("강남구 ") : QStringLiteral("마포구 ")) +
                  m_random.pick(kStreets) + QLatin1Char(' ') + QString::number(m_random.between(1, 300));
        e.addr2 = m_random.chance(50) ? QString::number(m_random.between(101, 1505)) + QStringLiteral("호") : QString();
        e.bank = m_random.pick(kBanks);
        e.bankno = m_random.text(QStringLiteral("0123456789"), 3) + QLatin1Char('-') +
                   m_random.text(QStringLiteral("0123456789"), 6) + QLatin1Char('-') +
                   m_random.text(QStringLiteral("0123456789"), 5);
        e.department = i % 5 == 0 ? QStringLiteral("관리부") : QStringLiteral("매장");
        e.title = i % 7 == 0 ? QStringLiteral("매니저") : (i % 3 == 0 ? QStringLiteral("주임") : QStringLiteral("사원"));

        // Hired after the branch opened (a few on its first days), at least four months ago.
        const int sinceOpening = int(b.opened.daysTo(m_today));
        // Example: the first branch opened about 1498 days ago, so hires fall 120 to 1100 days
        // back. The second opened about 741 days ago, so hires fall 120 to 738 days back. The
        // max(121, ...) keeps the range non-empty for a recently opened branch.
        e.hired = m_today.addDays(-m_random.between(120, std::max(121, std::min(1100, sinceOpening - 3))));
        // The last three indices are special cases. With the default 26 + 14 staff they are 37 to
        // 39, all in the second branch.
        if (i == kEmployees - 3) e.resigned = m_today.addDays(-40);
        const bool noHireDate = i == kEmployees - 2;
        if (i == kEmployees - 1) e.hired = m_today.addDays(-20); // the newest, registered lately
        // Three in four get a card. Those with i % 4 == 3 have none.
        if (i % 4 != 3) {
            // a card is one employee's: a large staff must not draw one twice
            do e.card = m_random.text(QStringLiteral("0123456789ABCDEF"), 8);
            while (!cards.insert(e.card).second);
        }
        // A resigned employee gets no id code. Everyone else gets ORV followed by 1001 + i, e.g.
        // ORV1001 for i = 0.
        e.idcode = e.resigned.isValid() ? QString() : QStringLiteral("ORV%1").arg(1001 + i);

        e.mgubun = QString::fromLatin1(kPayType[std::size_t(i % 12)]);
        e.paygubn = QString::fromLatin1(kPayCycle[std::size_t(i % 12)]);
        // Pay type 2 gets 2,100,000 to 4,500,000 in steps of 10,000. Type 1 gets 90,000 to 160,000
        // in steps of 1,000. Any other type gets 9,860 to 15,000 in steps of 10.
        if (e.mgubun == QLatin1String("2")) e.money = qint64(m_random.between(210, 450)) * 10000;
        else if (e.mgubun == QLatin1String("1")) e.money = qint64(m_random.between(90, 160)) * 1000;
        else e.money = qint64(m_random.between(986, 1500)) * 10;
        e.dgubun = QString::fromLatin1(kDayType[std::size_t(i % 8)]);
        if (e.dgubun == QLatin1String("3")) e.indate = QString::fromLatin1(kDesignated[std::size_t(i % 4)]);
        e.workt = workFlags(b, i);
        static const QStringList restChoices{"10000", "11000", "10100", "00000"};
        // An employee on the night period also rests in the night rest period. Otherwise the first
        // branch cycles through four rest patterns and the second through the first two, which use
        // only its two rest periods.
        e.restt = e.workt == QLatin1String("00010") ? QStringLiteral("00010")
                                                    : restChoices.at(i % (e.branch == 0 ? 4 : 2));
        // The flag bits follow how many allowances each branch names: four at the first branch
        // (values below 16) and three at the second (below 8).
        e.sudangt = flagsOf(unsigned(i * 7) % 16u, 5);   // only named allowances (1 to 4)
        if (e.branch == 1) e.sudangt = flagsOf(unsigned(i) % 8u, 5);
        // Deductions follow the same rule: three named at the first branch (below 8) and one at
        // the second (below 2).
        e.gongt = flagsOf(unsigned(i * 3) % (e.branch == 0 ? 8u : 2u), 5);
        // Age counts calendar years only, so someone whose birthday is still to come this year
        // counts one year older.
        const int age = m_today.year() - birth.year();
        e.insurt = insuranceFlags(e.mgubun, age, i);
        e.taxt = i % 6 == 5 ? QStringLiteral("00") : QStringLiteral("11");
        e.dependants = dependantsFor(age);
        if (i == 33) e.dependants = 0;                    // counts as 1

        // The pay fields are cleared only after money was chosen from the pay type, so the amount
        // stays.
        if (i == kEmployees - 4) { e.mgubun.clear(); e.paygubn.clear(); } // taken as monthly
        // This runs after the card was drawn and put into cards, so that card value is still never
        // given to a later employee.
        if (noHireDate) { e.hired = QDate(); e.withWorkRow = false; e.card.clear(); }

        // The service number is the YYMM of the hire date (today's when there is none) followed by
        // a three-digit count within branch and month. For example, the second such hire gets YYMM
        // then 002.
        const QDate numbered = e.hired.isValid() ? e.hired : m_today;
        const QString yymm = numbered.toString(QStringLiteral("yyMM"));
        const int seq = ++perMonth[b.hcode + yymm];
        e.swno = yymm + QString::number(seq).rightJustified(3, QLatin1Char('0'));

        // One face per employee, the same one the device photographs each day.
        e.face = photoCount > 0 ? i % photoCount : -1;
        // One in five (i % 5 == 4) has no registered photo and keeps flag 0. Those with i % 5 == 3
        // get flag M, and the rest get 1.
        if (e.face >= 0 && i % 5 != 4) {
            e.photo = e.face;
            e.photoFlag = i % 5 == 3 ? QStringLiteral("M") : QStringLiteral("1");
        }
        m_employees << e;
    }
}

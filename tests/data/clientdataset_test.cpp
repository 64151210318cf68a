// TClientDataSet on local data: fields, navigation, the local index, Locate.
#include "clientdataset.h"
#include "dataerror.h"

#include <gtest/gtest.h>

namespace {

// One input row for employees(). Age is always written through SetAsInteger, while money is
// written only when the pointer is set.
struct Emp {
    const char* no;
    const char* name;
    const char* money; // nullptr: NULL
    int age;
};

// Builds an open dataset with the fields inswno, inname, inmoney and inage in that order, and
// appends the rows in the given order. It then merges the change log so that each test starts with
// no pending changes and the cursor on the first row.
std::unique_ptr<TClientDataSet> employees(std::initializer_list<Emp> rows) {
    auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdstEmp"));
    ds->AddFieldDef("inswno", ftString);
    ds->AddFieldDef("inname", ftString);
    ds->AddFieldDef("inmoney", ftFMTBcd);
    ds->AddFieldDef("inage", ftInteger);
    ds->CreateDataSet();
    for (const Emp& e : rows) {
        ds->Append();
        ds->FieldByName("inswno").SetAsString(QString::fromUtf8(e.no));
        ds->FieldByName("inname").SetAsString(QString::fromUtf8(e.name));
        // Skipping the setter leaves the cell NULL, and the index test depends on NULL sorting
        // first.
        if (e.money) ds->FieldByName("inmoney").SetAsString(QString::fromLatin1(e.money));
        ds->FieldByName("inage").SetAsInteger(e.age);
        ds->Post();
    }
    // After the merge, the appended rows count as the dataset's data rather than as changes.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

// Reads one field of every row by position, from 0 to RecordCount() - 1. The list comes out in the
// current index order, so it shows how an index sorts the rows.
QStringList column(TClientDataSet& ds, const char* field) {
    QStringList out;
    for (int i = 0; i < ds.RecordCount(); ++i) out << ds.FieldByName(field).At(i).AsString();
    return out;
}

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(ClientDataSetFields, ByNameWithoutCaseAndByPosition) {
    auto ds = employees({{"001", "홍길동", "2500000", 30}});
    EXPECT_EQ(ds->FieldCount(), 4);
    EXPECT_EQ(ds->FieldByName("INNAME").AsString(), u("홍길동"));
    EXPECT_EQ(ds->Fields(0).AsString(), "001");
    EXPECT_EQ(ds->Fields(2).AsDecimal().toString(), "2500000");
    EXPECT_EQ(ds->FieldByName("inage").AsString(), "30");
    EXPECT_EQ(ds->FindField("nothing"), nullptr);
    // Four fields means valid positions run from 0 to 3, so position 4 must throw.
    EXPECT_THROW(ds->Fields(4), EOrvError);
}

TEST(ClientDataSetFields, MissingFieldRaisesFieldNotFound) {
    auto ds = employees({{"001", "a", "1", 1}});
    try {
        // The misspelt name must raise FieldNotFound, with a message that starts with the
        // dataset's name.
        ds->FieldByName("inmoeny");
        FAIL() << "no error";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.message(), "cdstEmp: Field 'inmoeny' not found");
        EXPECT_EQ(e.kind(), EOrvError::FieldNotFound);
    }
    // A closed dataset has no fields at all, yet reports itself empty.
    ds->Close();
    EXPECT_THROW(ds->FieldByName("inname"), EOrvError);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecordCount(), 0);
    // Unlike Eof and RecordCount, navigation on a closed dataset throws.
    EXPECT_THROW(ds->First(), EOrvError);
}

TEST(ClientDataSetFields, ConversionsAndTheirErrors) {
    TClientDataSet ds(nullptr, "cdstConv");
    ds.AddFieldDef("s", ftString);
    ds.AddFieldDef("i", ftInteger);
    ds.AddFieldDef("n", ftFMTBcd);
    ds.AddFieldDef("f", ftFloat);
    ds.AddFieldDef("d", ftDateTime);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("s").SetAsString(" 12 ");
    ds.FieldByName("i").SetAsString("");          // empty text: NULL
    ds.FieldByName("n").SetAsFloat(0.1 + 0.2);    // typed doubles keep 15 digits
    ds.FieldByName("f").SetAsString("1.5");
    ds.FieldByName("d").SetAsString("20240301");
    // A failed conversion throws without leaving the append, so the Post below still stores the
    // values written before it.
    EXPECT_THROW(ds.FieldByName("i").SetAsString("12a"), EOrvError);
    // The value 5000000000 is past the 32-bit range of an integer field.
    EXPECT_THROW(ds.FieldByName("i").SetAsInteger(5000000000LL), EOrvError);
    // Thousands separators are not accepted in numeric text.
    EXPECT_THROW(ds.FieldByName("n").SetAsString("1,000"), EOrvError);
    ds.Post();
    // The blanks around "12" do not stop the string field from reading as an integer.
    EXPECT_EQ(ds.FieldByName("s").AsInteger(), 12);
    EXPECT_TRUE(ds.FieldByName("i").IsNull());
    // A NULL integer field reads as 0.
    EXPECT_EQ(ds.FieldByName("i").AsInteger(), 0);
    // As a double, 0.1 + 0.2 is 0.30000000000000004. Kept to 15 significant digits, that becomes
    // 0.3.
    EXPECT_EQ(ds.FieldByName("n").AsString(), "0.3");
    EXPECT_EQ(ds.FieldByName("f").AsInteger(), 2); // half away from zero
    // The compact text 20240301 parses as a date, and AsString shows it with a midnight time part.
    EXPECT_EQ(ds.FieldByName("d").AsString(), "2024-03-01 00:00:00");
    EXPECT_EQ(ds.FieldByName("d").AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    ds.Edit();
    ds.FieldByName("s").SetAsString(u("열두"));
    ds.Post();
    EXPECT_THROW(ds.FieldByName("s").AsInteger(), EOrvError);
    EXPECT_THROW(ds.FieldByName("s").AsFloat(), EOrvError);
    // This dataset has no field named inname, so the lookup throws.
    EXPECT_THROW(ds.FieldByName("inname").AsString(), EOrvError);
}

TEST(ClientDataSetNavigation, BofEofAndRecNo) {
    auto ds = employees({{"1", "a", "1", 1}, {"2", "b", "2", 2}, {"3", "c", "3", 3}});
    int scrolls = 0;
    ds->AfterScroll = [&](TClientDataSet&) { ++scrolls; };
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);

    QStringList seen;
    for (ds->First(); !ds->Eof(); ds->Next()) seen << ds->FieldByName("inswno").AsString();
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));
    EXPECT_EQ(ds->RecNo(), 3); // Next on the last record sets Eof and stays
    EXPECT_EQ(scrolls, 4);     // First + three Nexts, the last of them at the end

    ds->Next(); // already at Eof: nothing happens
    EXPECT_EQ(scrolls, 4);

    ds->Prior();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 2);
    // MoveBy returns the distance actually moved. From row 2, a request of -5 stops after one step
    // at row 1, so it returns -1.
    EXPECT_EQ(ds->MoveBy(-5), -1);
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Last();
    // Last leaves Eof set even though it sits on a real record.
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "3");
    // RecNo is counted from 1.
    ds->setRecNo(2);
    EXPECT_FALSE(ds->Bof() || ds->Eof());
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "2");
}

TEST(ClientDataSetNavigation, EmptyDataSetIsBothEnds) {
    auto ds = employees({});
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->Eof());
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    // Fields of an empty dataset read as NULL.
    EXPECT_EQ(ds->FieldByName("inname").AsString(), "");
    EXPECT_TRUE(ds->FieldByName("inmoney").IsNull());
}

// The expected order puts Latin text before Hangul and compares syllable by syllable, so 가나다 comes
// before 각 and 김민수 before 김철수.
TEST(ClientDataSetIndex, HangulNamesInDictionaryOrder) {
    auto ds = employees({{"1", "홍길동", "1", 1}, {"2", "김철수", "1", 1}, {"3", "이영희", "1", 1},
                         {"4", "강감찬", "1", 1}, {"5", "김민수", "1", 1}, {"6", "가나다", "1", 1},
                         {"7", "각", "1", 1},     {"8", "Kim", "1", 1}});
    ds->setIndexFieldNames("inname");
    EXPECT_EQ(column(*ds, "inname"),
              QStringList({"Kim", u("가나다"), u("각"), u("강감찬"), u("김민수"), u("김철수"), u("이영희"), u("홍길동")}));

    // FindNearest reports true only when the whole key matches a record, and it moves to the first
    // record at or after the key. For example, 나 lies past every 김 name, so the cursor lands on
    // 이영희. The empty key lands on the first record, and 힣, being past every name, lands on the
    // last one.
    const struct { const char* key; const char* found; bool exact; } cases[] = {
        {"김", "김민수", false},       // a family name finds its first member
        {"김철", "김철수", false},
        {"김철수", "김철수", true},
        {"나", "이영희", false},       // between 김 and 이
        {"", "Kim", false},
        {"힣", "홍길동", false},       // past the end: the last record
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ds->FindNearest({u(c.key)}), c.exact) << c.key;
        EXPECT_EQ(ds->FieldByName("inname").AsString(), u(c.found)) << c.key;
    }
    EXPECT_TRUE(ds->FindKey({u("이영희")}));
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "3");
    // FindKey needs an exact match, and 이영 is only a prefix of a name.
    EXPECT_FALSE(ds->FindKey({u("이영")}));
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "3"); // a failed FindKey does not move
}

// Money sorts by numeric value. Compared as text, the order would be "10" < "100.5" < "9".
TEST(ClientDataSetIndex, NumbersByValueAndSeveralFields) {
    auto ds = employees({{"1", "b", "10", 30}, {"2", "a", "9", 30}, {"3", "c", nullptr, 20},
                         {"4", "a", "100.5", 20}});
    ds->setIndexFieldNames("inmoney");
    EXPECT_EQ(column(*ds, "inswno"), QStringList({"3", "2", "1", "4"})); // NULL first, then 9 < 10 < 100.5
    // The key 50 lies between 10 and 100.5, so the nearest record is row 4, which holds 100.5.
    ds->FindNearest({QStringLiteral("50")});
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "4");

    // Several index fields are separated by semicolons and compared in turn. Age 20 gives a(4)
    // then c(3), and age 30 gives a(2) then b(1).
    ds->setIndexFieldNames("inage;inname");
    EXPECT_EQ(column(*ds, "inswno"), QStringList({"4", "3", "2", "1"}));
    EXPECT_TRUE(ds->FindNearest({30, "b"}));
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "1");

    EXPECT_THROW(ds->setIndexFieldNames("inage;nope"), EOrvError);
    EXPECT_EQ(ds->IndexFieldNames(), "inage;inname"); // unchanged by the failed attempt

    // An empty name list returns the rows to insertion order. With no index left, FindNearest
    // throws.
    ds->setIndexFieldNames("");
    EXPECT_EQ(column(*ds, "inswno"), QStringList({"1", "2", "3", "4"}));
    EXPECT_THROW(ds->FindNearest({1}), EOrvError);
}

TEST(ClientDataSetIndex, ChangingTheIndexKeepsTheCurrentRecord) {
    // Row 3 holds "b". Once the rows are ordered a, b, c, that record becomes RecNo 2 and stays
    // current.
    auto ds = employees({{"1", "c", "1", 1}, {"2", "a", "1", 1}, {"3", "b", "1", 1}});
    ds->setRecNo(3);
    ds->setIndexFieldNames("inname");
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "3");
    EXPECT_EQ(ds->RecNo(), 2);
}

TEST(ClientDataSetLocate, ExactCaselessPartialAndSeveralFields) {
    // The options are bit flags. With none set, Locate needs a case-sensitive match of the whole
    // value. Field names ignore case, and a semicolon list takes one value per field.
    auto ds = employees({{"1", "Kim Minsu", "100", 30}, {"2", "O'Neil", "200", 40}, {"3", "김철수", "200", 50}});
    const struct { const char* fields; QVariantList values; int options; const char* found; } cases[] = {
        {"inname", {QString("O'Neil")}, 0, "2"},
        {"inname", {QString("kim minsu")}, loCaseInsensitive, "1"},
        {"inname", {QString("Kim")}, loPartialKey, "1"},
        {"inname", {u("김")}, loPartialKey, "3"},
        {"inmoney;inage", {200, 50}, 0, "3"},
        {"inmoney", {QString("200.00")}, 0, "2"}, // numeric by value
        {"INAGE", {40}, 0, "2"},
    };
    for (const auto& c : cases) {
        // Each case starts from the first record, so the row found by the previous case does not
        // affect it.
        ds->First();
        EXPECT_TRUE(ds->Locate(c.fields, c.values, c.options)) << c.fields;
        EXPECT_EQ(ds->FieldByName("inswno").AsString(), c.found) << c.fields;
    }
    ds->setRecNo(2);
    EXPECT_FALSE(ds->Locate("inname", QString("kim minsu")));     // case matters by default
    EXPECT_FALSE(ds->Locate("inname", QString("Kim")));           // so does the whole value
    EXPECT_EQ(ds->FieldByName("inswno").AsString(), "2");         // not found: stays
    // Two field names with only one value is a count mismatch, and it throws.
    EXPECT_THROW(ds->Locate("inname;inage", QVariantList{1}), EOrvError);
}

} // namespace

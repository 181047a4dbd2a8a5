// A bill of products written and read back is the same bill, whatever its numbers, names and
// records hold; the texts that the 3D library and the plan editor send read and write back byte
// for byte.
#include "protocol/ProductBill.h"

#include <gtest/gtest.h>

namespace {

using protocol::BillLists;
using protocol::ProductBill;
using protocol::ProductBillItem;

// Sends bills through their two text forms and compares the items field by field with this
// operator. WriteProductBill makes parallel comma lists under keys such as gmxh and gmsl, where
// position ties an entry to its item; ReadProductBill puts them together again. The report form
// holds only product records and, after one "!", their counts. Records are nested in both, with
// "$" for "&", and WriteBillSummary gives a shorter text that is only written here.
bool operator==(const ProductBillItem& a, const ProductBillItem& b)
{
    return a.number == b.number && a.count == b.count && a.name == b.name && a.info == b.info && a.size == b.size;
}

// The fields hold the very characters that separate lists, records and pairs, and "X$%2C" already
// looks like an escaped comma. The full-width "！" is an ordinary character and needs no escape.
// The last member is the wall height, left out here.
ProductBill AwkwardBill()
{
    return {{{"C,01", "2", "椅子,红&白", "PartsNumber=C,01&PartsName=椅子,红&白&PartsPrice=US$5", ""},
             {"T!01", "0.002", "餐桌！", "PartsNumber=T!01&PartsName=餐桌！", "50*40*100"},
             {"X$%2C", "1", "", "PartsNumber=X$%2C", ""}},
            std::nullopt};
}

TEST(ProductBillTest, ListsComeBackWithTheFieldsTheyCarry)
{
    // Each choice of lists adds to the one before: Names carries number, count and name, Infos
    // adds the records, and Sizes adds the sizes too.
    const ProductBill bill = AwkwardBill();
    const struct {
        BillLists lists;
        bool infos;
        bool sizes;
    } cases[] = {{BillLists::Names, false, false}, {BillLists::Infos, true, false}, {BillLists::Sizes, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lists));
        const std::string text = protocol::WriteProductBill(bill, c.lists);
        // A "!" inside a field must leave as an escape, as 特价! is written 特价$%21, because "!"
        // separates whole records in other texts.
        EXPECT_EQ(text.find_first_of("!"), std::string::npos) << text;
        const ProductBill read = protocol::ReadProductBill("command=PartsCount&" + text + "&RoomSumArea=25");
        // The loop below indexes both bills, so a differing item count has to stop the test here.
        ASSERT_EQ(read.items.size(), bill.items.size());
        for (std::size_t i = 0; i < bill.items.size(); ++i) {
            // A field whose list was not written comes back empty, so it is cleared in the
            // expected item as well.
            ProductBillItem expected = bill.items[i];
            if (!c.infos)
                expected.info.clear();
            if (!c.sizes)
                expected.size.clear();
            EXPECT_TRUE(read.items[i] == expected) << i;
        }
        EXPECT_FALSE(read.wallHeight);
    }
}

TEST(ProductBillTest, ReportFormCarriesRecordsAndCounts)
{
    const ProductBill bill = AwkwardBill();
    const std::string report = protocol::WriteBillReport(bill);
    // First and last "!" being the same one shows that the "!" in T!01 was escaped and only the
    // separator is left.
    EXPECT_EQ(report.find('!'), report.rfind('!')) << report;
    const ProductBill read = protocol::ReadBillReport(report);
    ASSERT_EQ(read.items.size(), bill.items.size());
    for (std::size_t i = 0; i < bill.items.size(); ++i) {
        EXPECT_EQ(read.items[i].info, bill.items[i].info);
        EXPECT_EQ(read.items[i].count, bill.items[i].count);
    }
    // Even an empty bill keeps the separator between its records and counts.
    EXPECT_EQ(protocol::WriteBillReport({}), "!");
}

// What the 3D library's parts count and room reports, and the plan editor's report, send today.
TEST(ProductBillTest, TodaysTextsReadAndWriteBackByteForByte)
{
    const std::string chair = "PartsNumber=C01$PartsName=椅子$SubType=0$jisuanfa=0$SalesName=甲家具$BaseMat=橡木";
    const std::string table = "PartsNumber=T01$PartsName=餐桌$SubType=0$jisuanfa=112";
    const struct {
        std::string prefix;
        std::string text;
        BillLists lists;
    } cases[] = {
        {"command=PartsCount&",
         "gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌&gminfo=" + chair + "," + table + "&sizeinfo=,50*40*100",
         BillLists::Sizes},
        {"command=PartsCount&", "gmxh=C01&gmsl=2&gmmc=椅子&gminfo=" + chair + "&sizeinfo=", BillLists::Sizes},
        {"command=PartsCount&", "gmxh=A$%2C1,B2&gmsl=1,3&gmmc=米黄$%2C抛光砖,特价$%21&gminfo=PartsName=米黄$%2C抛光砖,"
                                "PartsName=US$%245&sizeinfo=50*40*100,",
         BillLists::Sizes},
        {"command=RoomSubParts&floorarea=25&", "gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌&gminfo=" + chair + "$pline=7," + table,
         BillLists::Infos},
        {"sales=甲家具&", "gmxh=C01&gmsl=2&gmmc=椅子", BillLists::Names},
        {"", "gmxh=Q1&gmsl=800&gmmc=乳胶漆&gminfo=PartsID=Q1$PartsName=乳胶漆$PSTypeName=墙面漆&gmwh=280", BillLists::Infos},
        {"", "gmxh=&gmsl=&gmmc=&gminfo=&gmwh=2833.33", BillLists::Infos},
    };
    // The prefix stands for the pairs of the surrounding message. Reading skips them and writing
    // does not bring them back, so the result is compared with the text alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(protocol::WriteProductBill(protocol::ReadProductBill(c.prefix + c.text), c.lists), c.text);
    }
    EXPECT_EQ(protocol::ReadProductBill("gmxh=&gmsl=&gmmc=&gminfo=&gmwh=280").wallHeight, 280.0);

    const std::string counted = "command=PartsCount&gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌&gminfo=" + chair + "," +
                                table + "&sizeinfo=,50*40*100&RoomSumArea=25&RoomLength=18";
    // Numbers, counts and sizes are joined by "$". The chair has no size, so the last part begins
    // with a comma to keep 50*40*100 with the table.
    EXPECT_EQ(protocol::WriteBillSummary(protocol::ReadProductBill(counted)), "C01,T01$2,0.002$,50*40*100");
    EXPECT_EQ(protocol::WriteBillSummary(protocol::ReadProductBill("")), "$$");
    EXPECT_EQ(protocol::WriteBillReport(protocol::ReadProductBill(counted)), chair + "," + table + "!2,0.002");

    const std::string plan =
        "PartsID=7$PartsName=木地板$SubType=2,PartsID=1$PartsName=床,PartsNumber=X9$PartsName=灯!14.94,2,1";
    EXPECT_EQ(protocol::WriteBillReport(protocol::ReadBillReport(plan)), plan);
}

TEST(ProductBillTest, ShortListsReadAsEmptyEntriesAndReportCountsAsZero)
{
    // The number list decides that there are three items. The single count goes to A, the gap in
    // "a,,c" leaves B without a name, and the sizes give B 5*5*5 and the others nothing.
    const ProductBill bill = protocol::ReadProductBill("gmxh=A,B,C&gmsl=1&gmmc=a,,c&sizeinfo=,5*5*5");
    ASSERT_EQ(bill.items.size(), 3u);
    const ProductBillItem expected[] = {{"A", "1", "a", "", ""}, {"B", "", "", "", "5*5*5"}, {"C", "", "c", "", ""}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(bill.items[i] == expected[i]) << i;

    // Here the records decide the number of items: two records with one count give 7 and "0".
    // Counts without a record, as in "!1,2", make no item.
    const ProductBill report = protocol::ReadBillReport("PartsName=a,PartsName=b!7");
    ASSERT_EQ(report.items.size(), 2u);
    EXPECT_EQ(report.items[1].count, "0");
    EXPECT_TRUE(protocol::ReadBillReport("").items.empty());
    EXPECT_TRUE(protocol::ReadBillReport("!1,2").items.empty());
}

}  // namespace

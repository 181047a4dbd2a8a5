// Catalogue products become records the way the plan movie and the 3D library read them: the
// link's id, the product text of the service's answer, sizes from the product and quva3d.ini,
// and the part records with their IconNumber moved out of the product text.
#include "designer/CatalogueRecords.h"
#include "designer/online/WebService.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

// The id and the query are compared for accepted links only: ASSERT_EQ ends the test on a wrong
// verdict, so a refused link is never dereferenced.
TEST(CatalogueRecordsTest, DroppedLinksGiveQueryAndId)
{
    struct Case {
        const char* link;
        bool accepted;
        const char* id;
        const char* query;
    };
    // The scheme is matched without regard to case, and http and https both pass. PartsID wins
    // over pid when a link has both, so the third link gives 9, not 3. A link with neither key is
    // refused even over http.
    const Case cases[] = {
        {"http://127.0.0.1:80/p?PartsID=17", true, "17", "PartsID=17"},
        {"HTTP://h/a/b.asp?x=1&pid=17", true, "17", "x=1&pid=17"},
        {"https://h/p?PartsID=9&pid=3", true, "9", "PartsID=9&pid=3"},
        {"http://h/PartsID=5", true, "5", "PartsID=5"},  // no "?": the whole segment
        {"http://h/p?x=1", false, "", ""},
        {"ftp://h/p?PartsID=17", false, "", ""},
        {"/tmp/p?PartsID=17", false, "", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.link);
        const auto link = ReadDroppedLink(test.link);
        ASSERT_EQ(link.has_value(), test.accepted);
        if (link) {
            EXPECT_EQ(link->id, test.id);
            EXPECT_EQ(link->query, test.query);
        }
    }
}

TEST(CatalogueRecordsTest, TheServiceAnswerBecomesTheProductText)
{
    online::PInfo model;
    model.PartsNumber = "P7";
    model.PartsName = "餐桌";
    model.PartsSpecs = "1200*800*750";
    // 0.1f has no exact binary form; widened to double and written with 15 significant digits it
    // reads 0.100000001490116, as the text below expects.
    model.PartsPrice = 0.1f;
    model.SalesName = "店";
    // The phone number is set to show that it stays out of the product text, which is compared
    // whole, field order included.
    model.SalesTel = "123";
    model.PMTypeName = "家具";
    model.PSTypeName = "餐桌";
    model.SubType = 0;
    model.ImgPath = "http://h/p7.jpg";
    model.UrlPath = "http://h/p7.qvp";
    EXPECT_EQ(BuildProductText("17", model),
              "PartsID=17&PartsNumber=P7&PartsName=餐桌&PartsSpecs=1200*800*750&PartsPrice=0.100000001490116"
              "&SalesName=店&PMTypeName=家具&PSTypeName=餐桌&SubType=0&PicPath=http://h/p7.jpg&UrlPath=http://h/p7.qvp");

    // SubType 2 appends the three surface fields after UrlPath; PingHuaDu is left unset here and
    // is still written, as 0.
    online::PInfo material = model;
    material.SubType = 2;
    material.UrlPath.clear();
    material.PartsPrice = 1280;
    material.FanSheXiShu = 0.5f;
    material.AoTuDu = 2;
    const std::string text = BuildProductText("18", material);
    EXPECT_NE(text.find("&PartsPrice=1280&"), std::string::npos);
    // A material without its own address is fetched from its picture.
    EXPECT_NE(text.find("&PicPath=http://h/p7.jpg&UrlPath=http://h/p7.jpg&FanSheXiShu=0.5&PingHuaDu=0&AoTuDu=2"),
              std::string::npos)
        << text;
    // With SubType 0 the picture does not stand in for the missing address: the UrlPath key is
    // dropped, although ImgPath is still filled.
    model.UrlPath.clear();
    EXPECT_EQ(BuildProductText("17", model).find("UrlPath"), std::string::npos);
}

TEST(CatalogueRecordsTest, LinkRecordsNameTheirPictureAsPicPath)
{
    // The key is renamed in place, so the field order holds. When a PicPath is already there, as
    // in the next line, both keys stay untouched.
    EXPECT_EQ(ProductTextFromQuery("PartsNumber=A1&ImgPath=a.jpg&SubType=2"), "PartsNumber=A1&PicPath=a.jpg&SubType=2");
    EXPECT_EQ(ProductTextFromQuery("PicPath=b.jpg&ImgPath=a.jpg"), "PicPath=b.jpg&ImgPath=a.jpg");
    // Empty text, the dot names, both kinds of slash and a drive colon are refused, on whatever
    // platform the test runs.
    for (const char* bad : {"", ".", "..", "..\\x", "a/b", "a\\b", "C:x"})
        EXPECT_FALSE(IsPlainFileTitle(bad)) << bad;
    EXPECT_TRUE(IsPlainFileTitle("P7-橡木"));
}

TEST(CatalogueRecordsTest, PartRecordsTakeSizesFromProductAndIni)
{
    const StringList ini = {"[quva3d]", "吊柜=600*350*700*1500", "餐桌=1200*800*750"};
    struct Case {
        const char* product;
        const char* record;
    };
    // Width and length are divided by 20 while height and mount stay as given: 1200*600*750 gives
    // 60, 30 and 750. A missing or unreadable size counts as 1000, so abc*600 gives 50, 30 and
    // 1000. The ini supplies only its fourth number, the mount: 吊柜 gets zpos1=1500 but none of the
    // 600*350*700, and 餐桌, with three numbers, gets 0.
    const Case cases[] = {
        {"PartsName=T&PartsSpecs=1200*600*750&PSTypeName=无",
         "name1=T&width1=60&length1=30&zheight1=750&zpos1=0&info1=PartsName=T,PartsSpecs=1200*600*750,PSTypeName=无"},
        {"PartsName=C&PSTypeName=吊柜",
         "name1=C&width1=50&length1=50&zheight1=1000&zpos1=1500&info1=PartsName=C,PSTypeName=吊柜"},
        {"PartsName=D&PartsSpecs=abc*600&PSTypeName=餐桌",
         "name1=D&width1=50&length1=30&zheight1=1000&zpos1=0&info1=PartsName=D,PartsSpecs=abc*600,PSTypeName=餐桌"},
        {"PartsName=E&PartsSpecs=100*200*300*400&IconNumber=4711&SubType=0",
         "name1=E&width1=5&length1=10&zheight1=300&zpos1=400&IconNumber=4711&info1=PartsName=E,PartsSpecs=100*200*300*400,SubType=0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.product);
        EXPECT_EQ(BuildPartRecord(test.product, ini), test.record);
    }
    // The name comes from the first argument, not from PartsName, and IconNumber follows the file.
    EXPECT_EQ(ModelPartRecord("P7", "/p/WebBase/files/P7.c3d", "PartsName=E&IconNumber=12", ini),
              "name1=P7&width1=50&length1=50&zheight1=1000&zpos1=0&file1=/p/WebBase/files/P7.c3d&IconNumber=12"
              "&info1=PartsName=E");
    // Unlike the model record, a block keeps IconNumber inside info1, and the bitmap sizes are
    // inserted as passed, with their leading ampersand.
    EXPECT_EQ(BlockPartRecord("B1", "/p/B1.png", "&bmpfw1=320&bmpfh1=200", "PartsName=E&IconNumber=12", ini),
              "name1=B1&width1=50&length1=50&zheight1=1000&zpos1=0&file1=/p/B1.png&bmpfw1=320&bmpfh1=200"
              "&info1=PartsName=E,IconNumber=12");
}

}  // namespace
}  // namespace designer

// A product record read through its rows and stored back keeps every pair where it stood; only
// a changed member moves its own pair's value.
#include "protocol/ProductRecord.h"

#include <gtest/gtest.h>

namespace {

// Reads product texts into optional members and stores them back over the text they came from.
// Storing needs that text, because pairs without a member, such as pline, survive only there.
// PartsNamex begins with another key and must not be taken for PartsName.
constexpr std::string_view Product = "PartsID=P7&PartsNumber=L1&PartsName=混凝土梁&PSTypeName=梁&PartsSpecs=1*1*1"
                                     "&PartsPrice=12.5&SalesName=甲&CUintName=块&SubType=2&jisuanfa=0&BaseMat=橡木"
                                     "&pid=9&goods_id=G1&UrlPath=u&PicPath=p.jpg&pline=7&PartsNamex=other";

TEST(ProductRecordTest, ReadsEachRowAndStoresBackByteForByte)
{
    const protocol::ProductRecord product = protocol::ReadProductRecord(Product);
    // The members are held by reference, so product has to outlive this table.
    const struct {
        const std::optional<std::string>& member;
        const char* value;
    } cases[] = {
        {product.partsId, "P7"},     {product.partsNumber, "L1"}, {product.partsName, "混凝土梁"},
        {product.typeName, "梁"},    {product.specs, "1*1*1"},    {product.price, "12.5"},
        {product.salesName, "甲"},   {product.unitName, "块"},    {product.subType, "2"},
        {product.areaMethod, "0"},   {product.baseMat, "橡木"},   {product.pid, "9"},
        {product.goodsId, "G1"},     {product.urlPath, "u"},      {product.picPath, "p.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.member, c.value);
    EXPECT_EQ(protocol::StoreProductRecord(product, Product), Product);

    // A missing key leaves its member without a value, and storing such a member adds no pair.
    const protocol::ProductRecord sparse = protocol::ReadProductRecord("PartsName=a&x=1");
    EXPECT_FALSE(sparse.specs);
    EXPECT_FALSE(sparse.pid);
    EXPECT_EQ(protocol::StoreProductRecord(sparse, "PartsName=a&x=1"), "PartsName=a&x=1");
}

TEST(ProductRecordTest, AChangedMemberKeepsItsPlaceAndBaseMatIsAppended)
{
    protocol::ProductRecord product = protocol::ReadProductRecord("PartsName=梁&PartsSpecs=1*1*1&SubType=1");
    // The longer value replaces 1*1*1 in place, so SubType still follows it.
    product.specs = "400*30*50";
    EXPECT_EQ(protocol::StoreProductRecord(product, "PartsName=梁&PartsSpecs=1*1*1&SubType=1"),
              "PartsName=梁&PartsSpecs=400*30*50&SubType=1");
    // The new pair is appended even though a BaseMat is there already; the old one is not
    // replaced.
    EXPECT_EQ(protocol::AppendBaseMat("PartsNumber=C01&BaseMat=松木", "橡木"), "PartsNumber=C01&BaseMat=松木&BaseMat=橡木");
}

}  // namespace

// A catalogue product's record as the programs pass it around ("PartsName=..&PartsNumber=..",
// "&"-joined): the pairs that the bill of products and its readers use, each read and written by
// one row. A record keeps every other pair it holds; only these are looked at.
#pragma once

#include "protocol/ProductKeys.h"
#include "protocol/RecordRows.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// A member is empty when the record has no such pair; every value is the text as it stands (a
// price stays text: the readers take it as they find it, "" when it is none).
struct ProductRecord {
    std::optional<std::string> partsId;      // the catalogue's id of the product
    std::optional<std::string> partsNumber;  // the product number a bill counts by
    std::optional<std::string> partsName;
    std::optional<std::string> typeName;     // the product's kind ("墙面漆", "梁")
    std::optional<std::string> specs;        // its size, "W*D*H" or "W*H" in mm
    std::optional<std::string> price;
    std::optional<std::string> salesName;    // the seller
    std::optional<std::string> unitName;     // the unit it is sold by ("片", "块", "平方米")
    std::optional<std::string> subType;      // "0" a piece measured by its size, "2" a tile
    std::optional<std::string> areaMethod;   // how a piece's quantity is measured; "0" by the piece
    std::optional<std::string> baseMat;      // the base material of a material's product
    std::optional<std::string> pid;
    std::optional<std::string> goodsId;      // the shop's id of the product
    std::optional<std::string> urlPath;      // where the shop shows it
    std::optional<std::string> picPath;      // its picture
};

inline constexpr auto ProductRecordRows = std::to_array<RecordRow<ProductRecord>>({
    {keys::PartsId, &ProductRecord::partsId},
    {keys::PartsNumber, &ProductRecord::partsNumber},
    {keys::PartsName, &ProductRecord::partsName},
    {keys::PartsTypeName, &ProductRecord::typeName},
    {keys::PartsSpecs, &ProductRecord::specs},
    {keys::PartsPrice, &ProductRecord::price},
    {keys::SalesName, &ProductRecord::salesName},
    {keys::UnitName, &ProductRecord::unitName},
    {keys::SubType, &ProductRecord::subType},
    {keys::AreaMethod, &ProductRecord::areaMethod},
    {keys::BaseMat, &ProductRecord::baseMat},
    {keys::Pid, &ProductRecord::pid},
    {keys::GoodsId, &ProductRecord::goodsId},
    {keys::UrlPath, &ProductRecord::urlPath},
    {keys::PicPath, &ProductRecord::picPath},
});

// The row of that key, for a reader that takes some of the pairs in an order of its own.
consteval RecordRow<ProductRecord> ProductRow(std::string_view key)
{
    for (const RecordRow<ProductRecord>& row : ProductRecordRows)
        if (row.key == key)
            return row;
    throw "no such row";
}

// The record's pairs named by the rows, each the first pair of its name.
[[nodiscard]] ProductRecord ReadProductRecord(std::string_view record);

// `record` with the rows' members stored into it: a pair it holds takes the new value in its
// place, a new one is appended, an empty member removes its pair; every other pair stays as it
// stands. A value must hold no "&" or "!".
[[nodiscard]] std::string StoreProductRecord(const ProductRecord& product, std::string_view record);

// `record` with "&BaseMat=<baseMat>" appended, after any BaseMat pair of its own (which its
// readers then still take first): a bill's item with the base material of its first material.
[[nodiscard]] std::string AppendBaseMat(std::string_view record, std::string_view baseMat);

// The value or "" when the record has none.
[[nodiscard]] inline std::string_view ValueOrEmpty(const std::optional<std::string>& member)
{
    return member ? std::string_view(*member) : std::string_view();
}

}  // namespace protocol

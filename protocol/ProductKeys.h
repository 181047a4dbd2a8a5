// The pairs of a catalogue product's record (an object's `info`, a bill item's record) by name:
// protocol/ProductRecord.h reads them all as one record, a reader of one pair names it here.
#pragma once

#include <string_view>

namespace protocol::keys {

inline constexpr std::string_view PartsId = "PartsID";
inline constexpr std::string_view PartsNumber = "PartsNumber";
inline constexpr std::string_view PartsName = "PartsName";
inline constexpr std::string_view PartsTypeName = "PSTypeName";
inline constexpr std::string_view PartsSpecs = "PartsSpecs";
inline constexpr std::string_view PartsPrice = "PartsPrice";
inline constexpr std::string_view SalesName = "SalesName";
inline constexpr std::string_view UnitName = "CUintName";
inline constexpr std::string_view SubType = "SubType";
inline constexpr std::string_view AreaMethod = "jisuanfa";
inline constexpr std::string_view BaseMat = "BaseMat";
inline constexpr std::string_view Pid = "pid";
inline constexpr std::string_view GoodsId = "goods_id";
inline constexpr std::string_view UrlPath = "UrlPath";
inline constexpr std::string_view PicPath = "PicPath";

}  // namespace protocol::keys

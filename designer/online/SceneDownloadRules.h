// What the downloads of a web design read from its scene text and addresses: the records'
// pictures, models and model maps, the local names of downloaded files, where a design's own
// files are looked for, and the texts of the progress line. No windows, no network.
#pragma once

#include "designer/UpubfuntionKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace designer::online {

// The last "/" part of an address without its query or fragment: the local name of a download.
// "" when nothing is left (the caller skips that file).
[[nodiscard]] std::string UrlLastName(std::string_view url);

// The file name (no folder, "\" or "/") of a material entry's sixth ","-field; "" when the entry
// has fewer fields or the field is empty.
[[nodiscard]] std::string MapNameFromMaterialEntry(std::string_view entry);

// A scene record's `nodetype` as a whole number; -1 when it is empty or no integer.
[[nodiscard]] int SceneNodeType(std::string_view record);

// The record's product text: its `info` unpacked (protocol::UnpackProductRecord).
[[nodiscard]] std::string SceneRecordInfo(std::string_view record);

// The picture a floor, ceiling or wall record (its material entry 1) or the background record
// (its `bitmap`) shows, as a file name; "" for every other record.
[[nodiscard]] std::string SceneSurfaceMapName(std::string_view record);

// A model object whose mesh comes from a file the web store has (`name` "meshobj", no
// `meshdata`, a ".c3d", ".x" or ".3ds" file and a download address): the file's title; else "".
[[nodiscard]] std::string SceneModelTitle(std::string_view record);

// A record of a model or other object (kind 0 or above 3) with a file and materials: its
// material entries from 1 on; none for any other record.
[[nodiscard]] StringList SceneModelMaterialEntries(std::string_view record);

// "下载进度:5.00/10.00兆": bytes shown in mebibytes with two decimals (an unknown size as 0).
[[nodiscard]] std::string ProgressLabelText(std::int64_t position, std::int64_t max);

// True when `list` holds `address`, compared without regard to case.
template <typename Entries>
[[nodiscard]] bool HoldsAddress(const Entries& list, std::string_view address);

// Without regard to ASCII case.
[[nodiscard]] bool SameAddress(std::string_view a, std::string_view b);

template <typename Entries>
bool HoldsAddress(const Entries& list, std::string_view address)
{
    for (const auto& entry : list)
        if (SameAddress(entry.address, address))
            return true;
    return false;
}

}  // namespace designer::online

// Reading the sections of a ".cvr" in file order, each count checked before it is trusted.
#include "lib3d/formats/SceneFileParse.h"

#include <cstdint>
#include <limits>
#include <new>

namespace lib3d {
namespace {

// The file's counts were signed: one that reads as a negative number made its loop do nothing.
std::uint32_t LoopCount(std::uint32_t count)
{
    // 0x7FFFFFFF is the largest count kept. From 0x80000000 up the result is 0: 0xFFFFFFFF, which
    // reads as -1, skips its section and leaves the input where it was.
    return count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ? 0 : count;
}

// Exactly `size` bytes, or nullopt when fewer remain.
std::optional<std::string> ReadBytes(MeshInput& input, std::size_t size)
{
    // Tested before the string is made, so a damaged size cannot ask for more memory than the
    // input has bytes left.
    if (size > input.Remaining())
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!input.Read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

// `count` records of `size` bytes each, decoded; nullopt when the input holds fewer.
template <class Record, class Decode>
std::optional<std::vector<Record>> ReadRecords(MeshInput& input, std::uint32_t count, std::size_t size,
                                               Decode decode)
{
    // Widened to 64 bits before multiplying: 0x20000000 records of 8 bytes would wrap to 0 in 32
    // bits and pass. The check also bounds the reserve below.
    if (std::uint64_t{count} * size > input.Remaining())
        return std::nullopt;
    std::vector<Record> records;
    records.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<std::string> bytes = ReadBytes(input, size);
        // A short read and bytes the decoder rejects end alike in nullopt, and the records decoded
        // so far are dropped.
        std::optional<Record> record = bytes ? decode(*bytes) : std::nullopt;
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

// Reads the fixed record, then the materials, then the Info text. No marker separates these parts,
// so leaving out or reordering one read shifts everything after it, including the following nodes.
std::optional<CvrNodeEntry> ReadNodeEntry(MeshInput& input, std::uint8_t version)
{
    const std::optional<std::string> bytes = ReadBytes(input, CvrNodeRecordBytes);
    std::optional<CvrNodeRecord> record = bytes ? DecodeCvrNodeRecord(*bytes) : std::nullopt;
    if (!record)
        return std::nullopt;
    CvrNodeEntry entry;
    entry.record = std::move(*record);

    // Only the loop uses the adjusted count; `entry.record.materialCount` stays as the file gave
    // it. Go by the size of `materialRecords` instead.
    const std::uint32_t materials = LoopCount(entry.record.materialCount);
    const std::size_t recordBytes = MaterialRecordSize(CvrMaterialLayout(version));
    // Each entry takes its record at least, so the count is bounded by what remains.
    if (std::uint64_t{materials} * recordBytes > input.Remaining())
        return std::nullopt;
    entry.materialRecords.reserve(materials);
    for (std::uint32_t j = 0; j < materials; ++j) {
        std::optional<std::string> material = ReadBytes(input, recordBytes);
        if (!material)
            return std::nullopt;
        entry.materialRecords.push_back(std::move(*material));
        // The extra text follows its own material record directly, so both vectors share an index
        // in versions that have it. In other versions `materialExtraTexts` stays empty and must
        // not be indexed.
        if (CvrHasMaterialExtraText(version)) {
            std::optional<std::string> extra = ReadCvrText(input);
            if (!extra)
                return std::nullopt;
            entry.materialExtraTexts.push_back(std::move(*extra));
        }
    }
    if (CvrHasInfoText(version)) {
        std::optional<std::string> info = ReadCvrText(input);
        if (!info)
            return std::nullopt;
        entry.info = std::move(*info);
    }
    return entry;
}

// Fills `file` section by section and stops at the first failure, leaving it partly filled; the
// caller then discards it.
bool ReadSections(MeshInput& input, CvrSceneFileContent& file)
{
    const CvrHeader& header = file.header;
    const std::uint8_t version = header.version;

    // Cameras and lights have fixed record sizes, so ReadRecords can check a whole section at
    // once. Meshes and nodes vary in length and get their own loops below.
    auto cameras = ReadRecords<CvrCameraRecord>(input, LoopCount(header.cameraCount), CvrCameraRecordBytes,
                                                DecodeCvrCameraRecord);
    if (!cameras)
        return false;
    file.cameras = std::move(*cameras);
    auto lights = ReadRecords<CvrLightRecord>(input, LoopCount(header.lightCount), CvrLightRecordBytes,
                                              ReadLightRecord);
    if (!lights)
        return false;
    file.lights = std::move(*lights);

    // A mesh record takes 8 bytes at least, a node entry its record.
    const std::uint32_t meshCount = LoopCount(header.meshCount);
    // Only a lower bound: 1000 meshes with 7999 bytes left fail here, but with 8000 left a single
    // mesh may still run out in the loop.
    if (std::uint64_t{meshCount} * 8 > input.Remaining())
        return false;
    file.meshes.reserve(meshCount);
    for (std::uint32_t i = 0; i < meshCount; ++i) {
        std::optional<CvrMeshRecordRead> mesh = ReadCvrMeshRecord(input, version);
        if (!mesh)
            return false;
        file.meshes.push_back(std::move(*mesh));
    }

    const std::uint32_t nodeCount = LoopCount(header.nodeCount);
    if (std::uint64_t{nodeCount} * CvrNodeRecordBytes > input.Remaining())
        return false;
    file.nodes.reserve(nodeCount);
    for (std::uint32_t i = 0; i < nodeCount; ++i) {
        std::optional<CvrNodeEntry> entry = ReadNodeEntry(input, version);
        if (!entry)
            return false;
        file.nodes.push_back(std::move(*entry));
    }

    if (CvrHasTemplateName(version)) {
        std::optional<std::string> name = ReadCvrText(input);
        if (!name)
            return false;
        file.templateName = std::move(*name);
    }
    return true;
}

}  // namespace

CvrParseResult ParseCvrSceneFile(MeshInput& input)
{
    CvrParseResult result;
    const std::optional<std::string> headerBytes = ReadBytes(input, CvrHeaderBytes);
    std::optional<CvrHeader> header = headerBytes ? DecodeCvrHeader(*headerBytes) : std::nullopt;
    if (!header || !header->IsVariant(CvrVariant::Cvr))
        return result;

    CvrSceneFileContent file;
    file.header = std::move(*header);
    // Set before the sections are read, so that both the early return and the catch below report
    // Damaged.
    result.status = CvrParseStatus::Damaged;
    // A count that passes its check can still need more memory than there is, since a record in
    // memory may be larger than its bytes in the file.
    try {
        if (!ReadSections(input, file))
            return result;
    } catch (const std::bad_alloc&) {
        return result;
    }
    result.status = CvrParseStatus::Ok;
    // Content is moved in only after the last section, so a caller never sees a partial scene.
    result.content = std::move(file);
    return result;
}

}  // namespace lib3d

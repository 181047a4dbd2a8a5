// The binary scene file's records, written and read byte by byte so that they do not depend on
// the compiler's struct layout or the machine's byte order.
#include "lib3d/formats/SceneFileFormat.h"

#include "lib3d/records/FixedRecordBytes.h"
#include "lib3d/records/GbkText.h"
#include "platform/text/Encoding.h"

#include <array>
#include <limits>

namespace lib3d {

// Turns scene file records into bytes and back. Header, camera and node records have a fixed size
// and are put into or taken from one block at fixed offsets, so each encoder and its decoder must
// agree on every offset. Mesh records, texts and the light-band block vary in length and go
// through a stream in sequence, built on WriteCvrU32 and ReadCvrU32. The version byte from the
// header decides which material and mesh layouts a reader must use, so the header has to be
// decoded first.
bool CvrHeader::IsVariant(CvrVariant variant) const
{
    // Both variants share the magic, so the format name alone tells them apart. The version is not
    // looked at.
    return magic == CvrMagic && formatName == (variant == CvrVariant::Cvr ? CvrFormatName : Cvr3dcFormatName);
}

// Each layout holds until the version that changed it: 4 still gives B, 5 gives C. Versions above
// 7, even ones not yet known, give E.
MaterialRecordLayout CvrMaterialLayout(std::uint8_t version)
{
    if (version <= 2)
        return MaterialRecordLayout::A;
    if (version <= 4)
        return MaterialRecordLayout::B;
    if (version == 5)
        return MaterialRecordLayout::C;
    return version == 6 ? MaterialRecordLayout::D : MaterialRecordLayout::E;
}

MeshBodyLayout CvrMeshBodyLayout(std::uint8_t version)
{
    return version <= 3 ? MeshBodyLayout::Heads : MeshBodyLayout::Heads32;
}

std::string EncodeCvrHeader(const CvrHeader& header)
{
    // The record is made at full size first, so byte 15, which no line below sets, is still part
    // of it.
    FixedRecordWriter out(CvrHeaderBytes);
    out.PutU32(0, header.magic);
    // The format names are ASCII; any other text is cut like every fixed field.
    out.PutText(4, CvrFormatNameBytes, header.formatName);
    out.PutU8(14, header.version);
    out.PutU32(16, header.nodeCount);
    out.PutU32(20, header.cameraCount);
    out.PutU32(24, header.lightCount);
    out.PutU32(28, header.meshCount);
    // The field runs from 32 to 291, which puts the transform mode at 292 and the end at 296.
    out.PutText(32, CvrSkyTextureBytes, header.skyTexture);
    out.PutU32(292, header.transformMode);
    return out.Take();
}

std::optional<CvrHeader> DecodeCvrHeader(std::string_view bytes)
{
    // Checked once for all the fixed offsets below. Longer input is fine; bytes after the record
    // are ignored.
    if (bytes.size() < CvrHeaderBytes)
        return std::nullopt;
    const FixedRecordReader in(bytes);
    CvrHeader header;
    header.magic = in.GetU32(0);
    // Compared byte for byte: a name that is not GBK must not turn into a valid one.
    header.formatName = std::string(in.GetRawText(4, CvrFormatNameBytes));
    header.version = in.GetU8(14);
    header.nodeCount = in.GetU32(16);
    header.cameraCount = in.GetU32(20);
    header.lightCount = in.GetU32(24);
    header.meshCount = in.GetU32(28);
    header.skyTexture = in.GetText(32, CvrSkyTextureBytes);
    header.transformMode = in.GetU32(292);
    // Magic, name and version are handed back as found. The caller tells a foreign file by
    // IsVariant.
    return header;
}

std::string EncodeCvrCameraRecord(const CvrCameraRecord& record)
{
    // A vector takes 12 bytes, hence 128, 140 and 152. The active byte at 156 leaves three bytes
    // unset up to 160.
    FixedRecordWriter out(CvrCameraRecordBytes);
    out.PutText(0, CvrNameBytes, record.name);
    out.PutVector(128, record.position);
    out.PutVector(140, record.target);
    out.PutF32(152, record.fieldOfViewDegrees);
    out.PutU8(156, record.active ? 1 : 0);
    return out.Take();
}

std::optional<CvrCameraRecord> DecodeCvrCameraRecord(std::string_view bytes)
{
    if (bytes.size() < CvrCameraRecordBytes)
        return std::nullopt;
    const FixedRecordReader in(bytes);
    CvrCameraRecord record;
    record.name = in.GetText(0, CvrNameBytes);
    record.position = in.GetVector(128);
    record.target = in.GetVector(140);
    record.fieldOfViewDegrees = in.GetF32(152);
    // Any value but zero counts as active, though the encoder writes only 1.
    record.active = in.GetU8(156) != 0;
    return record;
}

std::string EncodeCvrNodeRecord(const CvrNodeRecord& record)
{
    FixedRecordWriter out(CvrNodeRecordBytes);
    out.PutText(0, CvrNameBytes, record.name);
    out.PutVector(128, record.position);
    out.PutVector(140, record.rotation);
    out.PutVector(152, record.scale);
    // Signed, so that -1 for "no mesh" survives the round trip.
    out.PutS32(164, record.meshIndex);
    out.PutU32(168, record.materialCount);
    out.PutS32(172, record.kind);
    out.PutS32(176, record.shadowKind);
    return out.Take();
}

std::optional<CvrNodeRecord> DecodeCvrNodeRecord(std::string_view bytes)
{
    if (bytes.size() < CvrNodeRecordBytes)
        return std::nullopt;
    const FixedRecordReader in(bytes);
    CvrNodeRecord record;
    record.name = in.GetText(0, CvrNameBytes);
    record.position = in.GetVector(128);
    record.rotation = in.GetVector(140);
    record.scale = in.GetVector(152);
    record.meshIndex = in.GetS32(164);
    // Taken as stored, without a limit; a caller must check it before sizing anything by it.
    record.materialCount = in.GetU32(168);
    record.kind = in.GetS32(172);
    record.shadowKind = in.GetS32(176);
    return record;
}

bool WriteCvrU32(MeshOutput& output, std::uint32_t value)
{
    std::array<unsigned char, 4> bytes{};
    // Lowest byte first, whatever the machine's order: 258 is written as 2, 1, 0, 0.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    return output.Write(bytes.data(), bytes.size());
}

std::optional<std::uint32_t> ReadCvrU32(MeshInput& input)
{
    std::array<unsigned char, 4> bytes{};
    if (!input.Read(bytes.data(), bytes.size()))
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

bool WriteCvrText(MeshOutput& output, std::string_view text)
{
    // Converted first because the prefix counts GBK bytes: a common Chinese character is three
    // bytes in UTF-8 but two here, so the count is 2.
    const std::string gbk = GbkBytesOf(text);
    if (gbk.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    WriteCvrU32(output, static_cast<std::uint32_t>(gbk.size()));
    return output.Write(gbk.data(), gbk.size());
}

std::optional<std::string> ReadCvrText(MeshInput& input)
{
    const std::optional<std::uint32_t> size = ReadCvrU32(input);
    // Compared with what remains before the string is made, so a damaged count cannot ask for up
    // to 4 GB of memory.
    if (!size || *size > input.Remaining())
        return std::nullopt;
    std::string gbk(*size, '\0');
    if (!input.Read(gbk.data(), gbk.size()))
        return std::nullopt;
    return TextFromGbk(gbk);
}

bool WriteCvrMeshRecord(MeshOutput& output, std::uint32_t meshIndex, const irr::scene::IMesh& mesh)
{
    WriteCvrU32(output, meshIndex);
    // Nothing in the record gives its length. A reader finds the next record only by this count
    // and the sizes in each buffer.
    WriteCvrU32(output, mesh.getMeshBufferCount());
    return WriteMeshBuffers(output, mesh);
}

bool WriteCvrEmptyMeshRecord(MeshOutput& output, std::uint32_t meshIndex)
{
    WriteCvrU32(output, meshIndex);
    return WriteCvrU32(output, 0);
}

std::optional<CvrMeshRecordRead> ReadCvrMeshRecord(MeshInput& input, std::uint8_t version)
{
    const std::optional<std::uint32_t> meshIndex = ReadCvrU32(input);
    // The count is read only if the index was, so one test of `bufferCount` covers both.
    const std::optional<std::uint32_t> bufferCount = meshIndex ? ReadCvrU32(input) : std::nullopt;
    // This limit also keeps the later conversion to a signed count from turning negative.
    if (!bufferCount || *bufferCount > static_cast<std::uint32_t>(MaxMeshBuffers))
        return std::nullopt;
    CvrMeshRecordRead record;
    record.meshIndex = *meshIndex;
    // No mesh body follows a zero count; the record is valid and its empty list means "no mesh".
    if (*bufferCount == 0)
        return record;
    std::optional<std::vector<MeshFileBuffer>> buffers =
        ReadMeshBody(input, static_cast<std::int32_t>(*bufferCount), CvrMeshBodyLayout(version));
    if (!buffers)
        return std::nullopt;
    record.buffers = std::move(*buffers);
    return record;
}

bool WriteCvrLightBandBlock(MeshOutput& output, std::span<const CvrLightBandEntry> entries)
{
    if (entries.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    bool ok = WriteCvrU32(output, static_cast<std::uint32_t>(entries.size()));
    for (const CvrLightBandEntry& entry : entries) {
        // The write stands before `&& ok` so that it is still carried out after an earlier
        // failure; the result is true only if every write succeeded.
        ok = WriteCvrU32(output, entry.nodePosition) && ok;
        ok = WriteCvrText(output, entry.infoText) && ok;
    }
    return ok;
}

}  // namespace lib3d

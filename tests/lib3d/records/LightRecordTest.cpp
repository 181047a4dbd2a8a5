// The light record's defaults and its 224-byte little-endian file form, with a GBK name.
#include "lib3d/records/LightRecord.h"

#include <gtest/gtest.h>
#include <irrArray.h>

#include <bit>
#include <cstdint>
#include <string>

namespace lib3d {
namespace {

std::uint32_t U32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // Lowest byte first, whatever the host's byte order. The step through unsigned char matters: a
    // signed 0x80 would widen to 0xFFFFFF80 and set the bits of the higher bytes.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

float F32At(const std::string& bytes, std::size_t offset)
{
    // Reinterprets the bits without converting the number: bytes 00 00 80 3F give 0x3F800000,
    // which is 1.0f.
    return std::bit_cast<float>(U32At(bytes, offset));
}

TEST(LightRecordTest, DefaultRecordInFileForm)
{
    const std::string bytes = WriteLightRecord(SLight{});
    // Must stop the test on failure, because the reads below index the string without a bounds
    // check.
    ASSERT_EQ(bytes.size(), LightRecordFileSize);
    const struct {
        std::size_t offset;
        float value;
    } floats[] = {
        {0, 0}, {4, 0}, {8, 0}, {12, 1},      // ambient
        {16, 1}, {20, 1}, {24, 1}, {28, 1},   // diffuse
        {32, 0}, {36, 0}, {40, 0}, {44, 1},   // specular
        {48, 0}, {52, 0}, {56, 0},            // position
        {60, 100},                            // radius
        {72, 0}, {76, -1}, {80, 0},           // direction
        {84, 0.5f}, {88, 1.5f},               // Theta, Phi
    };
    for (const auto& f : floats)
        EXPECT_EQ(F32At(bytes, f.offset), f.value) << "offset " << f.offset;
    EXPECT_EQ(bytes[64], 1);  // CastShadows
    EXPECT_EQ(bytes[65], 0);  // Off
    EXPECT_EQ(bytes[66], 0);  // OutSide
    EXPECT_EQ(bytes[67], 0);  // padding
    EXPECT_EQ(U32At(bytes, 68), 1u);                      // Type
    EXPECT_EQ(bytes.substr(92, 128), std::string(128, '\0'));  // Name
    EXPECT_EQ(static_cast<std::int32_t>(U32At(bytes, 220)), -1);  // ParentIndex
}

TEST(LightRecordTest, ArraysGrowWithDefaultSlotsAndKeepTheirOwn)
{
    // Room for one element only, so the later pushes make the array reallocate and move the first
    // light with its name.
    irr::core::array<SLight> lights(1);
    SLight first;
    first.Name = "吊灯";
    first.Radius = 7;
    lights.push_back(first);
    for (int i = 0; i < 5; ++i)
        lights.push_back(SLight{});
    EXPECT_EQ(lights[0].Name, "吊灯");
    EXPECT_EQ(lights[0].Radius, 7);
    EXPECT_EQ(WriteLightRecord(lights[5]), WriteLightRecord(SLight{}));
}

TEST(LightRecordTest, RecordSurvivesARoundTrip)
{
    SLight light;
    light.AmbientColor = {0.1f, 0.2f, 0.3f, 0.4f};
    light.DiffuseColor = {200 / 255.0f, 190 / 255.0f, 180 / 255.0f, 1};
    light.SpecularColor = {1, 0, 1, 0.5f};
    light.Position = {-12.5f, 28, 3};
    light.Radius = 15;
    light.CastShadows = 0;
    light.Off = 1;
    light.OutSide = 2;
    light.Type = 2;
    light.Direction = {0.6f, -0.8f, 0};
    light.Theta = 0.25f;
    light.Phi = 0.5f * 3.14159f;
    light.Name = "筒灯";
    light.ParentIndex = 41;

    const std::string bytes = WriteLightRecord(light);
    // The zero byte is added as a string of length 1, since a "\0" in the literal would end it
    // early and go uncompared.
    EXPECT_EQ(bytes.substr(92, 5), "\xCD\xB2\xB5\xC6" + std::string(1, '\0'));  // GBK name
    const auto back = ReadLightRecord(bytes);
    ASSERT_TRUE(back);
    // Each member set above differs from its default, so one that the reader left alone would
    // change the bytes of this second writing.
    EXPECT_EQ(WriteLightRecord(*back), bytes);
    EXPECT_EQ(back->Name, "筒灯");
    EXPECT_EQ(back->OutSide, 2);
    EXPECT_EQ(back->Position, light.Position);
}

TEST(LightRecordTest, NameIsCutAtACharacterBoundaryAndShortInputIsRefused)
{
    SLight light;
    for (int i = 0; i < 70; ++i)
        light.Name += "灯";
    // 70 characters need 140 GBK bytes. A 64th would end at byte 128, past the 127 available, so
    // it is dropped whole. The size below counts UTF-8 bytes, three per character.
    const auto back = ReadLightRecord(WriteLightRecord(light));
    ASSERT_TRUE(back);
    // 63 double-byte characters fill 126 of the 127 name bytes.
    EXPECT_EQ(back->Name.size(), 63u * 3u);

    // One byte short, 223 instead of 224, is enough to get no record at all.
    std::string bytes = WriteLightRecord(SLight{});
    bytes.pop_back();
    EXPECT_FALSE(ReadLightRecord(bytes));
}

}  // namespace
}  // namespace lib3d

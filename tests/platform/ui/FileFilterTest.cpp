// VCL filter strings become Qt filters that list the same descriptions and match names without
// regard to case; save dialogs complete a name typed without extension.
#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(FileFilter, ParsesDescriptionsAndPatterns)
{
    const auto entries = ParseVclFilter("数据qvd文件 (*.qvd)|*.qvd|图像|*.jpg; *.jpeg|All|*.*|dangling");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].description, "数据qvd文件 (*.qvd)");
    EXPECT_EQ(entries[0].patterns, std::vector<std::string>{"*.qvd"});
    EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
    EXPECT_EQ(entries[2].description, "All");
}

TEST(FileFilter, ToQtNameFilters)
{
    const struct {
        const char* vcl;
        std::vector<std::string> qt;
    } cases[] = {
        {"bmp|*.bmp|png|*.png|tga|*.tga",
         {"bmp (*.[bB][mM][pP])", "png (*.[pP][nN][gG])", "tga (*.[tT][gG][aA])"}},
        {"图像文件 (*.jpg)|*.jpg", {"图像文件 (*.jpg) (*.[jJ][pP][gG])"}},
        {"图片|*.jpg;*.bmp|所有文件|*.*", {"图片 (*.[jJ][pP][gG] *.[bB][mM][pP])", "所有文件 (*)"}},
        {"|*.pa", {"*.pa (*.[pP][aA])"}},
        {"", {}},
        {"no patterns|", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vcl);
        EXPECT_EQ(ToQtNameFilters(c.vcl), c.qt);
    }
}

TEST(FileFilter, CaseInsensitivePatterns)
{
    EXPECT_EQ(CaseInsensitivePattern("*.jpg"), "*.[jJ][pP][gG]");
    EXPECT_EQ(CaseInsensitivePattern("IMG_?1.C3D"), "[iI][mM][gG]_?1.[cC]3[dD]");
    EXPECT_EQ(CaseInsensitivePattern("*.*"), "*");
    EXPECT_EQ(CaseInsensitivePattern("*"), "*");
}

TEST(FileFilter, ApplyDefaultExt)
{
    const struct {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/prog/render/images/pic", "bmp", "/prog/render/images/pic.bmp"},
        {"/prog/render/images/pic.png", "bmp", "/prog/render/images/pic.png"},
        {"/prog/render/images/pic.", "bmp", "/prog/render/images/pic.bmp"},
        {"/prog/a.dir/pic", "jpg", "/prog/a.dir/pic.jpg"},
        {"C:\\设计\\方案", "cfd", "C:\\设计\\方案.cfd"},
        {"/prog/pic", "", "/prog/pic"},
        {"", "bmp", ""},
        {"/prog/", "bmp", "/prog/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ApplyDefaultExt(c.path, c.ext), c.expected);
    }
}

TEST(FileFilter, SlashSeparators)
{
    EXPECT_EQ(ToSlashSeparators("/prog\\maps\\墙面"), "/prog/maps/墙面");
}

}  // namespace
}  // namespace platform::ui

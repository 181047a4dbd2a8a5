// The desktop entry runs the launcher whatever its folder is called, and the default handler
// line is added, replaced and removed without touching anything else in mimeapps.list.
#include "launcher/SchemeRegistration.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(SchemeRegistration, ExecLineQuotesTheProgram)
{
    // Two escapings stack up in the expected text: one for the quoted argument, one for the
    // entry's string value. So a dollar sign, backquote or quote gains two backslashes, one
    // backslash becomes four, and a percent sign is doubled because a single one starts a field
    // code such as %u.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/rolvenk/ventrox", "Exec=\"/opt/rolvenk/ventrox\" %u\n"},
        {"/home/a b/100%/ventrox", "Exec=\"/home/a b/100%%/ventrox\" %u\n"},
        {"/x/$HOME`id`\"q\\/ventrox", "Exec=\"/x/\\\\$HOME\\\\`id\\\\`\\\\\"q\\\\\\\\/ventrox\" %u\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> entry = DesktopEntryText(c.path);
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(entry.has_value());
        EXPECT_NE(entry->find(c.exec), std::string::npos) << *entry;
        EXPECT_NE(entry->find("\nMimeType=x-scheme-handler/rolvenk3d;\n"), std::string::npos);
    }
    // A newline in the path would end the Exec line and begin a second one, so no entry is
    // produced.
    EXPECT_FALSE(DesktopEntryText("/x\nExec=/bin/sh/ventrox").has_value());
}

TEST(SchemeRegistration, DefaultHandlerLine)
{
    const std::string ours = "x-scheme-handler/rolvenk3d=ventrox.desktop\n";
    const struct {
        const char* before;
        std::string with;
        std::string without;
    } cases[] = {
        {"", "[Default Applications]\n" + ours, "[Default Applications]\n"},
        {"[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n" + ours,
         "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n"},
        {"[Default Applications]\nx-scheme-handler/rolvenk3d=other.desktop\ntext/html=b.desktop\n[Added Associations]\n",
         "[Default Applications]\ntext/html=b.desktop\n" + ours + "[Added Associations]\n",
         "[Default Applications]\ntext/html=b.desktop\n[Added Associations]\n"},
    };
    // In the third row the other program's line goes and ours lands after text/html, still ahead
    // of the next section header.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(WithDefaultHandler(c.before), c.with);
        // Removal starts from the expected text, not from the result above, and leaves the section
        // header even when nothing remains under it.
        EXPECT_EQ(WithoutDefaultHandler(c.with), c.without);
    }
    // Another program's default for the scheme is not ours to remove.
    const std::string other = "[Default Applications]\nx-scheme-handler/rolvenk3d=other.desktop\n";
    EXPECT_EQ(WithoutDefaultHandler(other), other);
}

}  // namespace
}  // namespace launcher

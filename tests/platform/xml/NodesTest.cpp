// XPath selection follows MSXML: the first match in document order, nothing found is not an
// error, a bad query is an error value; element helpers skip text and comments.
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <gtest/gtest.h>

using namespace platform::xml;

namespace {

// The first "Name" in document order sits deeper than a later, shallower one.
constexpr const char* kText =
    "<r>\n"
    "  <!-- parts -->\n"
    "  <a><Name id=\"1\"/></a>\n"
    "  <Name id=\"2\"/>\n"
    "  <b>text</b>\n"
    "</r>\n";

class XmlNodes : public testing::Test {
protected:
    void SetUp() override
    {
        loaded = LoadText(kText);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
    }
    [[nodiscard]] const pugi::xml_document& Dom() const { return loaded.document->dom; }

    LoadResult loaded;
};

}  // namespace

TEST_F(XmlNodes, SelectFirstTakesDocumentOrder)
{
    const Selection first = SelectFirst(Dom(), "//Name");
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(AttrText(first.node, "id"), "1");

    // A reverse axis lists nearest first; the first in document order is still the outermost.
    const Selection ancestor = SelectFirst(first.node, "ancestor::*");
    EXPECT_STREQ(ancestor.node.name(), "r");

    const Selection attribute = SelectFirst(Dom(), "//Name/@id");
    ASSERT_TRUE(attribute.found());
    EXPECT_STREQ(attribute.attribute.value(), "1");
    EXPECT_FALSE(attribute.node);

    const Selection none = SelectFirst(Dom(), "//Missing");
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.found());
}

TEST_F(XmlNodes, BadQueriesAreErrorValues)
{
    for (const char* query : {"//[", "", "count(//Name)", "//Name[@id="}) {
        SCOPED_TRACE(query);
        const Selection first = SelectFirst(Dom(), query);
        EXPECT_FALSE(first.ok());
        EXPECT_FALSE(first.found());
        EXPECT_FALSE(SelectAll(Dom(), query).ok());
    }
}

TEST_F(XmlNodes, SelectAllListsMatchesInDocumentOrder)
{
    const SelectionList all = SelectAll(Dom(), "//Name");
    ASSERT_TRUE(all.ok()) << all.error;
    ASSERT_EQ(all.matches.size(), 2u);
    EXPECT_EQ(AttrText(all.matches[0].node(), "id"), "1");
    EXPECT_EQ(AttrText(all.matches[1].node(), "id"), "2");

    const SelectionList reverse = SelectAll(SelectFirst(Dom(), "//a/Name").node, "ancestor-or-self::*");
    ASSERT_EQ(reverse.matches.size(), 3u);
    EXPECT_STREQ(reverse.matches.front().node().name(), "r");
}

TEST_F(XmlNodes, ChildElementsSkipTextAndComments)
{
    const pugi::xml_node root = Dom().document_element();
    std::vector<std::string> names;
    for (pugi::xml_node child : ChildElements(root)) names.emplace_back(child.name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "Name", "b"}));

    const auto named = ChildElements(root, "Name");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(AttrText(named.front(), "id"), "2");
    EXPECT_TRUE(ChildElements(pugi::xml_node(), "Name").empty());
    EXPECT_EQ(AttrText(pugi::xml_node(), "id", "none"), "none");
}

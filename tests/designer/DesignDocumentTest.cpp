// Design document texts: the halves of a ".cfd" line, joined ".qvd"/".qv3d" lines, the web sample
// record, the kind of a path, and what counts as a design at all.
#include "designer/DesignDocument.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(DesignDocumentTest, DesignLinesSplitIntoPlanAndScene)
{
    struct Case {
        const char* line;
        const char* plan;
        const char* scene;
    };
    const Case cases[] = {
        {"roomobj_1&a=1!", "roomobj_1&a=1!", ""},
        {"roomobj_1&a=1!|||", "roomobj_1&a=1!", ""},
        {"p|||s1!s2!", "p", "s1!s2!"},
        {"p|||s|||extra", "p", "s"},
        {"|||s", "", "s"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DesignHalves halves = SplitDesignLine(c.line);
        EXPECT_EQ(halves.plan, c.plan);
        EXPECT_EQ(halves.scene, c.scene);
    }
    EXPECT_EQ(DesignLine("p", "", false), "p");
    EXPECT_EQ(DesignLine("p", "", true), "p|||");
    EXPECT_EQ(DesignLine("p", "s", false), "p|||s");
}

TEST(DesignDocumentTest, DocumentLinesDropCustomNamesAfterTheFirst)
{
    EXPECT_EQ(JoinDocumentLines({"a", "x&CustomName=1", "c"}), "a\nc");
    EXPECT_EQ(JoinDocumentLines({"CustomName=first", "b"}), "CustomName=first\nb");
    EXPECT_EQ(JoinDocumentLines({"a", "CustomName=1"}, true), "a\nCustomName=1");
    EXPECT_EQ(JoinDocumentLines({}), "");
}

TEST(DesignDocumentTest, WebSampleRecordIsReadBeforeTheFirstRecordEnds)
{
    struct Case {
        const char* scene;
        const char* url;
    };
    const Case cases[] = {
        {"WebSampleQvp=abc!node=1", "abc"},
        {"WebSampleQvp=http://h/a.zip?x=1&y=2!node=1", "http://h/a.zip?x=1"},
        {"WebSampleQvp=a", "a"},
        {"node=1!WebSampleQvp=abc!", ""},
        {"node=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(SceneWebSampleQvp(c.scene), c.url);
    }
    // An address holding "!" comes back only up to it.
    EXPECT_EQ(SceneWebSampleQvp(WithWebSampleQvp("node=1", "a!b")), "a");
    EXPECT_EQ(WithWebSampleQvp("node=1", ""), "node=1");
}

TEST(DesignDocumentTest, KindsFollowTheLowerCasedPath)
{
    struct Case {
        const char* path;
        DocumentKind kind;
    };
    const Case cases[] = {
        {"/p/qvd/a.cfd", DocumentKind::Design},
        {"/p/qvd/a.cvr", DocumentKind::Virtual},
        {"/p/qvd/a.qvd", DocumentKind::Plan},
        {"/p/qvd/a.qv3d", DocumentKind::Scene},
        {"/p/a.qv3d.files/b.txt", DocumentKind::Scene},
        {"/p/a.qv3d.cfd", DocumentKind::Design},
        {"/p/a.txt", DocumentKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KindOfDocument(c.path), c.kind);
    }
    EXPECT_EQ(SiblingPlanPath("/p/x.qv3d"), "/p/x.qvd");
    EXPECT_EQ(LowerAsciiText("/P/样板.CFD"), "/p/样板.cfd");
}

// Text becomes a design only with a "key=value" pair; the plan only as the plan editor takes it.
TEST(DesignDocumentTest, DesignFieldsAndPlansTheEditorTakes)
{
    const struct {
        const char* text;
        bool field;
    } fields[] = {
        {"hello world, not a design", false}, {"", false},        {"=1", false},  {"x&=1!=2", false},
        {"roomobj_1&x=1!", true},             {"name=地面#1", true}, {"a=", true}, {"prose!then a=1", true},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasDesignField(c.text), c.field);
    }
    EXPECT_TRUE(PlanTextAccepted(""));
    EXPECT_TRUE(PlanTextAccepted("roomobj_1&x=1!name=地面#2&xpos=1!"));
    EXPECT_FALSE(PlanTextAccepted("name=a&note=" + std::string((1u << 20) + 1, 'a')));  // a record past its length
    EXPECT_FALSE(PlanTextAccepted("a=1|||b=2"));
}

}  // namespace
}  // namespace designer

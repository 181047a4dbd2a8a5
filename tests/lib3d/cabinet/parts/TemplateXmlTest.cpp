// Template attributes read by the C number rules with their defaults (missing integers keep
// their target, missing reals read 0, missing texts ""), are set in place, and the shared
// elements (variable lists, materials) read and write every field they name.
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <sstream>

namespace lib3d {
namespace {

// Checks the template XML readers and writers against short XML literals and nodes built in
// memory. Parse hands back an owning document, and the nodes taken from it are only handles, so a
// test must hold the document for as long as it uses them. The reader tests start from targets
// that already hold a value, which separates a value kept from a default written. The writer tests
// compare the text from SerialiseNode, so the order of attributes is fixed as well as their
// values.
std::unique_ptr<platform::xml::Document> Parse(std::string_view text)
{
    platform::xml::LoadResult loaded = platform::xml::LoadText(text);
    // ASSERT macros need a void function, so a failed load is only recorded here and the test goes
    // on.
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    // The document is a member of a local and a unique_ptr, so it is not moved out implicitly;
    // without std::move this would not compile.
    return std::move(loaded.document);
}

std::string SerialiseNode(pugi::xml_node node)
{
    std::ostringstream out;
    // Raw format with an empty indent adds no line breaks, so the expected text can be written as
    // one run.
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(TemplateXmlTest, AttributesReadByTheCNumberRulesWithTheirDefaults)
{
    const auto document = Parse(R"(<a i="3.9" neg="-12x" none="abc" r="600mm" e="1e3" t="文字"/>)");
    const pugi::xml_node a = document->Root();
    struct IntCase {
        const char* name;
        std::int32_t expected;
    };
    // A number is read as far as it goes: "3.9" stops at the point and gives 3, "-12x" gives -12.
    // "abc" is present but has no digits and gives 0, while the absent name leaves 77.
    for (const IntCase& c : {IntCase{"i", 3}, IntCase{"neg", -12}, IntCase{"none", 0}, IntCase{"missing", 77}}) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, so the 0 from "abc" is seen to be written and the 77 of the
        // missing name is seen to be kept.
        std::int32_t value = 77;
        ReadXmlInt(a, c.name, value);
        EXPECT_EQ(value, c.expected);
    }
    // Reals use the same prefix rule, with exponents: "600mm" is 600 and "1e3" is 1000. They are
    // returned, not stored in a target, so unreadable and missing both come out as 0.
    EXPECT_EQ(XmlReal(a, "r"), 600.0);
    EXPECT_EQ(XmlReal(a, "e"), 1000.0);
    EXPECT_EQ(XmlReal(a, "none"), 0.0);
    EXPECT_EQ(XmlReal(a, "missing"), 0.0);
    EXPECT_EQ(XmlText(a, "t"), "文字");
    EXPECT_EQ(XmlText(a, "missing"), "");
}

// Holds FindXmlAttrs to the results of pugixml's own look-up, name by name, so the two ways of
// reading an element stay interchangeable.
TEST(TemplateXmlTest, OnePassReadFindsWhatALookUpPerNameFinds)
{
    // A repeated name, a name that begins another, an empty value and names the element lacks.
    const auto document = Parse(R"(<a AlignX="1" Align="2" AlignX="3" pid="" Name="层板"/>)");
    const pugi::xml_node a = document->Root();
    static constexpr std::string_view kNames[] = {"AlignX", "Align", "pid", "Name", "AlignXY", "Alig", "missing"};
    std::array<const char*, std::size(kNames)> found;
    // A stale non-null pointer in each slot shows that absent names are set to null and not merely
    // skipped.
    found.fill("stale");
    FindXmlAttrs(a, kNames, found);
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        SCOPED_TRACE(kNames[i]);
        // pugixml wants a null-terminated name, which a string_view does not promise, hence the
        // copy.
        const pugi::xml_attribute attribute = a.attribute(std::string(kNames[i]).c_str());
        if (!attribute) {
            EXPECT_EQ(found[i], nullptr);
            continue;
        }
        ASSERT_NE(found[i], nullptr);
        // The look-up takes the first of a repeated name, so AlignX must be "1" and not "3". The
        // empty pid gives a pointer to empty text, which is different from the null of a missing
        // name.
        EXPECT_STREQ(found[i], attribute.value());
        EXPECT_EQ(XmlTextOf(found[i]), XmlText(a, kNames[i]));
        EXPECT_EQ(XmlRealOf(found[i]), XmlReal(a, kNames[i]));
    }
    // Null stands for an absent attribute and gives the same defaults as the readers by name:
    // empty text, 0, and an integer left alone.
    EXPECT_EQ(XmlTextOf(nullptr), "");
    EXPECT_EQ(XmlRealOf(nullptr), 0.0);
    std::int32_t kept = 77;
    ReadXmlIntOf(nullptr, kept);
    EXPECT_EQ(kept, 77);
}

TEST(TemplateXmlTest, SettingTwiceReplacesInPlaceAndRealsReadBackExactly)
{
    pugi::xml_document document;
    pugi::xml_node e = document.append_child("e");
    SetXmlAttrText(e, "a", "x");
    SetXmlAttrInt(e, "b", -5);
    SetXmlAttrText(e, "a", "y");
    // Setting "a" again neither adds a second attribute nor moves it behind "b".
    EXPECT_EQ(SerialiseNode(e), R"(<e a="y" b="-5"/>)");
    // Compared with exact equality: a value such as 1/3 comes back unchanged only if enough digits
    // are written.
    for (const double value : {600.0, 17.5, 0.1, -2.25, 1.0 / 3.0, 1234567.891, 0.0}) {
        SetXmlAttrDouble(e, "r", value);
        EXPECT_EQ(XmlReal(e, "r"), value) << e.attribute("r").value();
    }
    SetXmlAttrDouble(e, "r", 600.0);
    // Round values must stay short as well: 600 gets no decimals.
    EXPECT_STREQ(e.attribute("r").value(), "600");
    SetXmlAttrDouble(e, "r", 17.5);
    EXPECT_STREQ(e.attribute("r").value(), "17.5");
}

TEST(TemplateXmlTest, NoNumberIsSavedAsNanOrInfWhileFormulasAsTypedAreKept)
{
    pugi::xml_document document;
    pugi::xml_node e = document.append_child("e");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // XML readers of numbers have no use for "nan" or "inf" as a size, so the three values are
    // each saved as 0.
    for (const double value : {nan, inf, -inf}) {
        SetXmlAttrDouble(e, "r", value);
        EXPECT_STREQ(e.attribute("r").value(), "0");
    }

    // A formula in a number's place that is itself a number that is not finite gives nothing,
    // and the value it left is saved; any other text stays as typed.
    struct Case {
        const char* formula;
        const char* saved;
    };
    // The test is on the whole text. "1e999" overflows to infinity and " -inf " counts despite its
    // blanks, so both fall back to -7.5, as does an empty formula. "nanny" and "inf+W" merely
    // begin like such a number and are kept, and "1e300" is large but finite.
    const Case cases[] = {{"nan", "-7.5"},   {"NaN", "-7.5"},   {" -inf ", "-7.5"}, {"Infinity", "-7.5"},
                          {"1e999", "-7.5"}, {"nan(1)", "-7.5"}, {"", "-7.5"},       {"W-2*T", "W-2*T"},
                          {"nanny", "nanny"}, {"inf+W", "inf+W"}, {"1e300", "1e300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        SetXmlAttrFormula(e, "v", c.formula, -7.5);
        EXPECT_STREQ(e.attribute("v").value(), c.saved);
    }

    // Limits and variable formulas of that kind bound and give nothing: saved as none.
    CGuiGroup group;
    // The fields run NickName, Name, Exp, Value, Min, Max, Selects, Type, so here the formula is
    // "nan", the minimum "-inf" and the maximum "1e999".
    group.variables.push_back({"W", "宽", "nan", 600, "-inf", "1e999", "", ""});
    CPanelPart panel;
    panel.placement.SizeX = 18;
    panel.fx = "W-18";
    // This formula is dropped in favour of SizeX, which is why size_x is expected as 18 below,
    // while the usable "W-18" is written as it stands.
    panel.fsx = "inf";
    pugi::xml_document vars;
    WriteVarListOfFile(vars, group);
    WriteVarListWithPlacement(vars, panel);
    // Both lists hang under one document node, so the rows are searched for in the joint text.
    const std::string text = SerialiseNode(vars);
    EXPECT_NE(text.find(R"(<Var Name="宽" NickName="W" Value="600" Max="" Min="" Exp=""/>)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<Var Name="pos_x" NickName="pos_x" Value="W-18"/>)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<Var Name="size_x" NickName="W" Value="18"/>)"), std::string::npos) << text;
}

TEST(TemplateXmlTest, VarListsReadEveryVarInOrderAndSkipOtherNodes)
{
    // The first list mixes its entries with text, a comment and a foreign element, and holds an
    // empty Var; the second list must not be read at all.
    const auto document = Parse(R"(<g><VarList Name="参数列表">text<Var NickName="W" Value="600"/>
        <!-- note --><Other NickName="X"/><Var NickName="H" Name="高" Value="H-2*T" Min="300" Max="2400"
        Selects="600|800" Type="1" Exp="D+1"/><Var/><Var NickName="W" Value="1"/></VarList>
        <VarList><Var NickName="late"/></VarList></g>)");
    // A leftover entry, to show that reading replaces the list instead of adding to it.
    TemplateVarList vars{{"old", "", "", 1.0, "", "", "", ""}};
    ReadVarList(document->Root(), vars);
    ASSERT_EQ(vars.size(), 4u);
    EXPECT_EQ(vars[0], (TemplateVar{"W", "", "", 600.0, "", "", "", ""}));
    // As a real, "H-2*T" has no leading number and gives 0; Exp comes from its own attribute.
    EXPECT_EQ(vars[1], (TemplateVar{"H", "高", "D+1", 0.0, "300", "2400", "600|800", "1"}));
    // A Var without attributes still takes a place, so positions match the file.
    EXPECT_EQ(vars[2], TemplateVar{});
    EXPECT_EQ(vars[3].NickName, "W");  // both kept; lookups take the first

    // In this form the text of Value goes into Exp, in place of the Exp attribute "D+1". The
    // numeric Value stays 0 and Type is not filled.
    ReadVarListAsFormulas(document->Root(), vars);
    ASSERT_EQ(vars.size(), 4u);
    EXPECT_EQ(vars[1], (TemplateVar{"H", "高", "H-2*T", 0.0, "300", "2400", "600|800", ""}));
    EXPECT_EQ(vars[0].Exp, "600");

    const auto empty = Parse("<g/>");
    ReadVarList(empty->Root(), vars);
    // An element without a VarList empties the target, so no entries of an earlier read survive.
    EXPECT_TRUE(vars.empty());
}

TEST(TemplateXmlTest, APresentMaterialSetsEveryFieldItReads)
{
    PartMaterial material;
    material.name = "旧";
    material.matdata = "kept";
    const auto onlyImage = Parse(R"(<Material imagefile="oak.jpg"/>)");
    ReadMaterialElement(onlyImage->Root(), material);
    PartMaterial expected;
    expected.name = "旧";
    expected.imagefile = "oak.jpg";
    // Attributes missing from a present element are written as 0 over the defaults, for instance
    // over a shininess of 10.
    expected.width = expected.height = expected.shininess = 0.0;
    // matdata is a child element, not an attribute, and keeps its old value when that child is
    // absent.
    expected.matdata = "kept";
    EXPECT_EQ(material, expected);

    // matdata travels as the Base64 of its GBK bytes ("橡木" is C3 F0 C4 BE in GBK).
    const auto full = Parse(R"(<Material name="n" imagefile="i" width="599.5" height="12" reflect="1" shininess="2"
        bumpy="3" rotate="90" touming="0.5" matid="m" color="c" sortname="s"><matdata>z/DEvg==</matdata></Material>)");
    ReadMaterialElement(full->Root(), material);
    // The name attribute is "n" here, yet the reader leaves the name to its caller.
    EXPECT_EQ(material.name, "旧");
    EXPECT_EQ(material.width, 599.5);
    EXPECT_EQ(material.rotate, 90.0);
    EXPECT_EQ(material.touming, 0.5);
    EXPECT_EQ(material.sortname, "s");
    EXPECT_EQ(material.matdata, "橡木");
}

TEST(TemplateXmlTest, MaterialAndVarListWritersEmitTheirForms)
{
    PartMaterial material;
    material.name = "橡木";
    material.imagefile = "oak.jpg";
    // Sizes are written as whole numbers, rounded: 599.5 becomes 600 and 300.4 becomes 300. The
    // transparency below keeps its fraction.
    material.width = 599.5;
    material.height = 300.4;
    material.rotate = 90;
    material.touming = 0.25;
    material.sortname = "木纹";
    material.matdata = "橡木";
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("r");
    WriteMaterialElementFull(root, material);
    // The shorter form leaves out touming, sortname and matdata.
    WriteMaterialElement(root, material);
    // With no data the full form still writes an empty matdata element.
    material.matdata.clear();
    WriteMaterialElementFull(root, material);
    EXPECT_EQ(SerialiseNode(root),
              R"(<r><Material name="橡木" imagefile="oak.jpg" width="600" height="300" rotate="90" matid="" reflect="0" )"
              R"(shininess="10" bumpy="0" touming="0.25" color="" sortname="木纹"><matdata>z/DEvg==</matdata></Material>)"
              R"(<Material name="橡木" imagefile="oak.jpg" width="600" height="300" rotate="90" matid="" reflect="0" )"
              R"(shininess="10" bumpy="0" color=""/>)"
              R"(<Material name="橡木" imagefile="oak.jpg" width="600" height="300" rotate="90" matid="" reflect="0" )"
              R"(shininess="10" bumpy="0" touming="0.25" color="" sortname="木纹"><matdata></matdata></Material></r>)");

    CGuiGroup group;
    group.variables.push_back({"W", "宽", "", 600, "300", "1200", "600|800", "2"});
    pugi::xml_document vars;
    WriteVarList(vars, group);
    // This form leaves out Selects and Type, which WriteVarList writes.
    WriteVarListOfFile(vars, group);
    CPanelPart panel;
    panel.fx = "18";
    panel.fsx = "W-36";
    // Writes six rows, three positions and three sizes, with the formulas as values. Here the
    // sizes carry the nicknames W, D and H, and an axis without a formula gets an empty Value.
    WriteVarListWithPlacement(vars, panel);
    EXPECT_EQ(SerialiseNode(vars),
              R"(<VarList Name="参数列表"><Var Name="宽" NickName="W" Value="600" Max="1200" Min="300" Selects="600|800" )"
              R"(Type="2" Exp=""/></VarList>)"
              R"(<VarList Name="参数列表"><Var Name="宽" NickName="W" Value="600" Max="1200" Min="300" Exp=""/></VarList>)"
              R"(<VarList Name="参数列表"><Var Name="pos_x" NickName="pos_x" Value="18"/>)"
              R"(<Var Name="pos_y" NickName="pos_y" Value=""/><Var Name="pos_z" NickName="pos_z" Value=""/>)"
              R"(<Var Name="size_x" NickName="W" Value="W-36"/><Var Name="size_y" NickName="D" Value=""/>)"
              R"(<Var Name="size_z" NickName="H" Value=""/></VarList>)");
}

}  // namespace
}  // namespace lib3d

// A design opened where the model files of some of its pieces are found nowhere (copied without
// its folder): each such piece stands in the scene and keeps its record, which every save writes
// back as it was read (its place, size, product and plan name), following the piece only where
// the user changed it; one message per open names the missing files.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/SceneLights.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"

#include <ILightSceneNode.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lib3d;

// The node records of a scene text that name this plan name.
std::vector<std::string> RecordsOfPiece(std::string_view text, std::string_view plan)
{
    std::vector<std::string> records;
    for (const std::string& record : SplitByDelimiter(text, "!"))
        if (GetRecordValueExact("qv2dname", record) == plan && !GetRecordValueExact("file", record).empty())
            records.push_back(record);
    return records;
}

// The record without its "NodeID", the identity each save gives its node anew.
std::string WithoutNodeId(std::string record)
{
    const std::size_t at = record.find("&NodeID=");
    if (at != std::string::npos)
        record.erase(at, record.find('&', at + 1) - at);
    return record;
}

std::size_t Occurrences(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Pieces of a model found nowhere, in the number formats of other writers than ours.
const std::string SofaRecord = "name=meshobj&qv2dname=沙发1&file=沙发.3ds&width=90.5&length=45&zheight=800&xpos=150"
                               "&ypos=120&zpos=0&rot=90&typeid=1&nodetype=0"
                               "&info=PartsName=三人沙发,PartsNumber=S3,PartsPrice=4999";
const std::string SecondSofaRecord = "name=meshobj&qv2dname=沙发2&file=沙发.3ds&width=90.5&length=45&zheight=800"
                                     "&xpos=250&ypos=120&zpos=0&rot=-90&typeid=1&nodetype=0"
                                     "&info=PartsName=三人沙发,PartsNumber=S3";

class MissingModelTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(test::WriteFlatFiles(folder));
        ASSERT_TRUE(std::filesystem::create_directories(folder.OnDisk("\\qvd")));
        SceneResourceFolder.clear();
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        SceneResourceFolder.clear();
    }

    // Saves the scene as the host does (command 4216) and gives the saved text, "" on failure.
    static std::string SaveDesign(const std::string& path)
    {
        std::string buffer = path;
        buffer.resize(HostTextBufferSize);
        if (RunMainCommand(Controller(), protocol::CommandSaveSceneText, buffer.data()) != 1)
            return {};
        const std::optional<std::string> bytes = platform::fs::ReadFile(path);
        return bytes ? platform::text::GbkToUtf8(*bytes).text : std::string();
    }

    // Closes the design and opens the text as the host opens the file at `path`.
    static bool Open(const std::string& path, const std::string& text)
    {
        return ShowHostScene(Controller(), "", 0, 0) && ShowHostScene(Controller(), "qv3dfilepath=" + path + "!" + text, 1, 0);
    }

    static int Run(int command, std::string text = {})
    {
        text.resize(HostTextBufferSize);
        return RunMainCommand(Controller(), command, text.data());
    }

    // The flat with its pendant lamp saved as `design`, with the two sofas added to the text; then
    // the design's side folder and the lamp's library folder are gone. The text.
    std::string FlatWithoutItsModels(const std::string& design)
    {
        EXPECT_TRUE(ShowHostScene(Controller(), test::FlatDescription(folder.Path().string()), 0, 0));
        const std::string saved = SaveDesign(design);
        EXPECT_EQ(RecordsOfPiece(saved, "吊灯1").size(), 1u);
        std::filesystem::remove_all(folder.OnDisk("\\qvd\\客厅"));
        std::filesystem::remove_all(folder.OnDisk("\\models"));
        return saved + "!" + SofaRecord + "!" + SecondSofaRecord;
    }

    static irr::scene::ISceneNode* Piece(std::string_view plan)
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == plan)
                return node;
        return nullptr;
    }
};

TEST_F(MissingModelTest, PiecesOfMissingModelsAreKeptThroughEverySaveAndToldOncePerOpen)
{
    const std::string design = folder.OnDisk("\\qvd").string() + "\\客厅.qv3d";
    std::string text = FlatWithoutItsModels(design);
    const std::vector<std::string> lamp = RecordsOfPiece(text, "吊灯1");
    ASSERT_EQ(lamp.size(), 1u);
    const std::pair<std::string_view, std::string> pieces[] = {
        {"吊灯1", lamp.front()}, {"沙发1", SofaRecord}, {"沙发2", SecondSofaRecord}};

    // Opened and saved over itself, twice: the records stay what they were.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ui.ClearRecords();
        ASSERT_TRUE(Open(design, text));
        const std::vector<std::string> messages = ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(Occurrences(messages.front(), "吊灯.c3d"), 1u) << messages.front();
        EXPECT_EQ(Occurrences(messages.front(), "沙发.3ds"), 1u) << messages.front();
        irr::scene::ISceneNode* lampPiece = Piece("吊灯1");
        ASSERT_NE(lampPiece, nullptr);
        EXPECT_NE(Piece("沙发1"), nullptr);
        EXPECT_NE(Piece("沙发2"), nullptr);
        bool lampLit = false;
        for (const SceneLight& light : Controller().session.document.lights)
            lampLit = lampLit || light.node->getParent() == lampPiece;
        EXPECT_TRUE(lampLit) << "the lamp's light went with its model";

        text = SaveDesign(design);
        ASSERT_FALSE(text.empty());
        for (const auto& [plan, record] : pieces) {
            SCOPED_TRACE(plan);
            const std::vector<std::string> saved = RecordsOfPiece(text, plan);
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(WithoutNodeId(saved.front()), WithoutNodeId(record));
        }
        // The light names its piece by the identity the piece was saved with.
        const std::string lampId = GetRecordValueExact("NodeID", RecordsOfPiece(text, "吊灯1").front());
        std::size_t lampLights = 0;
        for (const std::string& record : SplitByDelimiter(text, "!"))
            lampLights += record.starts_with("name=light&") && GetRecordValueExact("NodeID", record) == lampId ? 1 : 0;
        EXPECT_EQ(lampLights, 1u) << text;
    }
    EXPECT_FALSE(platform::fs::Exists(folder.OnDisk("\\qvd\\客厅\\沙发.c3d").string()))
        << "a stand-in was saved as a model of its own";
}

// A piece moved after the design opened saves its new place; the rest of its record stays as
// it was read.
TEST_F(MissingModelTest, AMovedPieceSavesItsNewPlaceAndKeepsTheRest)
{
    const std::string design = folder.OnDisk("\\qvd").string() + "\\客厅.qv3d";
    ASSERT_TRUE(Open(design, FlatWithoutItsModels(design)));
    irr::scene::ISceneNode* sofa = Piece("沙发1");
    ASSERT_NE(sofa, nullptr);
    sofa->setPosition(sofa->getPosition() + irr::core::vector3df(10, 0, 0));  // as a drag leaves it

    const std::vector<std::string> saved = RecordsOfPiece(SaveDesign(design), "沙发1");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(GetRecordValueExact("xpos", saved.front()), "150");
    EXPECT_EQ(WithoutNodeId(SetRecordValue("xpos", "150", saved.front())), SofaRecord);
}

// A piece whose product the user changed saves it packed as every other node's product is: a
// comma of the product's own stays apart from the pairs, and the design reads it back whole.
TEST_F(MissingModelTest, AChangedProductOfAPieceKeepsItsOwnCommas)
{
    const std::string design = folder.OnDisk("\\qvd").string() + "\\客厅.qv3d";
    ASSERT_TRUE(Open(design, FlatWithoutItsModels(design)));
    irr::scene::ISceneNode* sofa = Piece("沙发1");
    ASSERT_NE(sofa, nullptr);
    const std::string product = "PartsName=米黄,三人沙发&PartsNumber=S3&PartsPrice=5999";
    quvavr::SetNodeText(sofa, "Info", product);  // as the product editor leaves it

    const std::string text = SaveDesign(design);
    const std::vector<std::string> saved = RecordsOfPiece(text, "沙发1");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(GetRecordValueExact("info", saved.front()), "PartsName=米黄,%2C三人沙发,PartsNumber=S3,PartsPrice=5999");
    ASSERT_TRUE(Open(design, text));
    ASSERT_NE(Piece("沙发1"), nullptr);
    EXPECT_EQ(quvavr::GetNodeText(Piece("沙发1"), "Info"), product);
}

// A copy of a piece is another piece of the same model, and a piece whose deletion was undone
// is the piece again: both are saved with the piece's record, never as a model of their own.
TEST_F(MissingModelTest, ACopiedPieceAndAnUndoneDeletionStayPiecesOfTheMissingModel)
{
    const std::string design = folder.OnDisk("\\qvd").string() + "\\客厅.qv3d";
    ASSERT_TRUE(Open(design, FlatWithoutItsModels(design)));
    ASSERT_NE(Piece("沙发1"), nullptr);
    Controller().session.SetSelectedNode(Piece("沙发1"));
    ASSERT_EQ(Run(protocol::CommandDeleteSelection), 1);
    ASSERT_EQ(Piece("沙发1"), nullptr);
    ASSERT_EQ(Run(protocol::CommandUndo), 1);
    ASSERT_NE(Piece("沙发1"), nullptr);
    Controller().session.SetSelectedNode(Piece("沙发1"));
    ASSERT_EQ(Run(protocol::CommandCopyInPlace), 1);

    const std::string text = SaveDesign(design);
    const std::vector<std::string> restored = RecordsOfPiece(text, "沙发1");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(WithoutNodeId(restored.front()), SofaRecord);
    // The copy has no plan name of its own yet.
    const std::vector<std::string> copies = RecordsOfPiece(text, "");
    std::vector<std::string> sofaCopies;
    for (const std::string& record : copies)
        if (GetRecordValueExact("file", record) == "沙发.3ds")
            sofaCopies.push_back(WithoutNodeId(record));
    const std::string unnamed = "name=meshobj&file=沙发.3ds" + SofaRecord.substr(SofaRecord.find("&width="));
    EXPECT_EQ(sofaCopies, std::vector<std::string>{unnamed});
    EXPECT_FALSE(platform::fs::Exists(folder.OnDisk("\\qvd\\客厅\\沙发.c3d").string()));
}

// A web design's piece whose model is downloaded after the design opened: the host fetches it
// and tells how its downloads went, so the message does not name it; the model takes the place
// of its download placeholder, and the piece that stood there goes, so that the design does not
// hold the piece twice.
TEST_F(MissingModelTest, TheModelThatArrivesForAPieceTakesItsPlace)
{
    const std::string design = folder.OnDisk("\\qvd").string() + "\\客厅.qv3d";
    const std::string webSofa = "name=meshobj&qv2dname=网购沙发&file=S3.3ds&width=90.5&length=45&zheight=800"
                                "&xpos=150&ypos=60&zpos=0&rot=0&typeid=1&nodetype=0"
                                "&info=PartsName=三人沙发,PartsNumber=S3,SubType=0,UrlPath=http://x/m/s3.zip";
    const std::string text = FlatWithoutItsModels(design) + "!" + webSofa;
    ui.ClearRecords();
    ASSERT_TRUE(Open(design, text));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts().front().find("S3.3ds"), std::string::npos) << ui.MessageTexts().front();
    ASSERT_NE(Piece("网购沙发"), nullptr);

    ASSERT_EQ(Run(protocol::CommandCreatePlaceholder, webSofa + "&IconNumber=77"), 1);
    const std::filesystem::path model = folder.OnDisk("\\webbase\\files\\S3.3ds");
    ASSERT_TRUE(std::filesystem::create_directories(model.parent_path()));
    ASSERT_TRUE(mkmedia::Write3dsFile(model, mkmedia::PlanKindModels().front().second));
    ASSERT_EQ(Run(protocol::CommandAddProduct, "file=" + model.string() + "&width=90.5&length=45&zheight=800"
                                                   "&info=PartsName=三人沙发,PartsNumber=S3,SubType=0&IconNumber=77"),
              1);

    EXPECT_EQ(Piece("网购沙发"), nullptr);
    EXPECT_NE(Piece("沙发1"), nullptr);
    std::size_t standing = 0;
    for (const irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        standing += std::string_view(node->getName()).ends_with("S3.3ds") ? 1 : 0;
    EXPECT_EQ(standing, 1u);
}

}  // namespace

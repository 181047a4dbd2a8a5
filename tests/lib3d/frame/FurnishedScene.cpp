// The furnished sample flat in the 3D view and the actions a user can take there.
#include "FurnishedScene.h"

#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/SceneCabinetCommands.h"
#include "lib3d/commands/view/ViewMenuCommands.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/input/ViewKeys.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/KeyState.h"
#include "quvavr/NodeFields.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <QAction>
#include <QColor>
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lib3d::test {

namespace {

namespace ui = platform::ui;
namespace fsys = std::filesystem;

// The bundle of the source tree, found from this file's place in it.
fsys::path FurnishingBundle()
{
    return (fsys::path(__FILE__).parent_path() / "../../../bundle").lexically_normal();
}

std::string ReadFurnishingFile(const fsys::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults, or everything agreed to; a run that keeps asking (a dialog that comes back after
// each answer) is answered as the defaults after a while.
class AnsweringUi final : public ui::ScriptedUi {
public:
    AnsweringUi(fsys::path programFolder, DialogAnswers answers)
        : programFolder(std::move(programFolder)), agrees(answers == DialogAnswers::Accept)
    {
    }

    ui::Answer ShowMessageBox(const ui::MessageBoxRequest& request) override
    {
        if (Agrees()) {
            switch (request.buttons) {
            case ui::Buttons::Ok:
            case ui::Buttons::OkCancel: AnswerMessageBox(ui::Answer::Ok); break;
            case ui::Buttons::YesNo:
            case ui::Buttons::YesNoCancel: AnswerMessageBox(ui::Answer::Yes); break;
            case ui::Buttons::AbortRetryIgnore: AnswerMessageBox(ui::Answer::Ignore); break;
            case ui::Buttons::RetryCancel: break;  // Retry could ask for ever
            }
        }
        return ScriptedUi::ShowMessageBox(request);
    }

    std::optional<ui::FileDialogResult> ShowFileDialog(const ui::FileDialogRequest& request) override
    {
        if (Agrees()) {
            const std::string extension = FirstExtension(request.filter);
            const bool save = request.kind == ui::FileDialogKind::Save || request.kind == ui::FileDialogKind::SavePicture;
            if (save)
                AnswerFileDialog((programFolder / "temp" / ("chosen" + std::to_string(++chosen) + extension)).string());
            else if (const std::optional<fsys::path> file = ExistingFile(extension))
                AnswerFileDialog(file->string());
        }
        return ScriptedUi::ShowFileDialog(request);
    }

    std::optional<ui::Rgb> ShowColorDialog(const ui::ColorDialogRequest& request) override
    {
        if (Agrees())
            AnswerColorDialog({200, 40, 40});
        return ScriptedUi::ShowColorDialog(request);
    }

    std::optional<ui::FontSpec> ShowFontDialog(const ui::FontDialogRequest& request) override
    {
        if (Agrees())
            AnswerFontDialog(request.font);
        return ScriptedUi::ShowFontDialog(request);
    }

    ui::ModalResult ShowModal(QDialog& dialog) override
    {
        if (Agrees())
            AnswerModal([](QDialog&) { return ui::ModalResult::Ok; });
        ++shownForms;
        const ui::ModalResult result = ScriptedUi::ShowModal(dialog);
        --shownForms;
        return result;
    }

    [[nodiscard]] bool ShowsForm() const { return shownForms > 0; }

private:
    bool Agrees() { return agrees && ++asked <= 20; }

    // ".3ds" of "模型 (*.3ds;*.c3d)|*.3ds;*.c3d|..."; "" for "*.*" or none.
    static std::string FirstExtension(std::string_view filter)
    {
        const std::size_t star = filter.find("*.");
        if (star == std::string_view::npos)
            return {};
        const std::size_t end = filter.find_first_of(";|)", star);
        const std::string extension(filter.substr(star + 1, end == std::string_view::npos ? end : end - star - 1));
        return extension == ".*" ? std::string() : extension;
    }

    // A file of the program folder with that extension (any case), the sample's own first.
    std::optional<fsys::path> ExistingFile(const std::string& extension) const
    {
        if (extension.empty())
            return std::nullopt;
        for (const char* place : {"product/models", "media", "qvd", "定制产品/整体衣柜"}) {
            std::error_code error;
            for (const fsys::directory_entry& entry : fsys::directory_iterator(programFolder / place, error)) {
                if (entry.is_regular_file() && LowerAscii(entry.path().extension().string()) == LowerAscii(extension))
                    return entry.path();
            }
        }
        return std::nullopt;
    }

    fsys::path programFolder;
    bool agrees;
    int asked = 0;
    int shownForms = 0;
    int chosen = 0;
};

void CollectRowIds(std::vector<ViewAction>& actions, std::span<const SessionCommandRow> rows)
{
    for (const SessionCommandRow& row : rows)
        actions.push_back({ViewAction::Kind::Command, row.id});
}

}  // namespace

std::string ViewAction::Name() const
{
    char name[48];
    switch (kind) {
    case Kind::Command: std::snprintf(name, sizeof name, "command %d", id); break;
    case Kind::Menu: std::snprintf(name, sizeof name, "menu %d", id); break;
    case Kind::Key:
        std::snprintf(name, sizeof name, "key %s0x%02x",
                      modifier == Modifier::Ctrl ? "Ctrl+" : modifier == Modifier::Shift ? "Shift+" : "", id);
        break;
    case Kind::Gesture: {
        static constexpr const char* gestures[] = {"drag the piece", "lift the piece", "turn the wheel", "click aside"};
        std::snprintf(name, sizeof name, "gesture %s", gestures[id]);
        break;
    }
    }
    return name;
}

std::vector<ViewAction> ViewActions()
{
    std::vector<ViewAction> actions;
    for (const std::span<const SessionCommandRow> table : SessionCommandTables())
        CollectRowIds(actions, table);
    CollectRowIds(actions, SceneCabinetCommandRows());
    for (const std::span<const CabinetCommandRow> table : CabinetCommandTables())
        for (const CabinetCommandRow& row : table)
            actions.push_back({ViewAction::Kind::Command, row.id});
    for (const SessionCommandRow& row : ViewMenuRows())
        actions.push_back({ViewAction::Kind::Menu, row.id});
    for (const ViewAction::Modifier modifier :
         {ViewAction::Modifier::None, ViewAction::Modifier::Ctrl, ViewAction::Modifier::Shift}) {
        for (const ViewKeyRow& row : ViewKeyRows())
            actions.push_back({ViewAction::Kind::Key, row.key, modifier});
    }
    for (const ViewAction::Gesture gesture : {ViewAction::Gesture::DragPiece, ViewAction::Gesture::LiftPiece,
                                              ViewAction::Gesture::TurnWheel, ViewAction::Gesture::ClickAside})
        actions.push_back({ViewAction::Kind::Gesture, static_cast<int>(gesture)});
    return actions;
}

void FurnishedScene::SetUp()
{
    SceneViewFixture::SetUp();
    switches = {MoveObjectsEnabled, ShowReflections, RedrawEnabled, DragAxisMode};
    ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
    // The skies the program's media holds, which a built flat shows behind it.
    for (const char* sky : {"daytime.jpg", "nighttime.jpg"}) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(120, 170, 230));
        ASSERT_TRUE(picture.save(QString::fromStdString((folder.OnDisk("\\media") / sky).string()), "JPG"));
    }
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
    for (const char* name : {"定制产品", "sects"}) {
        std::error_code error;
        fsys::copy(FurnishingBundle() / name, folder.Path() / name, fsys::copy_options::recursive, error);
        ASSERT_FALSE(error) << name << ": " << error.message();
    }
    (void)folder.MakeFolder("\\qvd");
    (void)folder.MakeFolder("\\temp\\saves");
    SceneResourceFolder.clear();
    Furnish();
}

void FurnishedScene::TearDown()
{
    SceneViewFixture::TearDown();
    SceneResourceFolder.clear();
    MoveObjectsEnabled = switches.moveObjects;
    ShowReflections = switches.reflections;
    RedrawEnabled = switches.redraw;
    DragAxisMode = switches.dragAxis;
}

void FurnishedScene::Furnish()
{
    SceneResourceFolder.clear();
    // The view's switches as a user finds them: an action before may have turned them.
    Controller().session.options = SceneOptions{};
    Controller().session.viewOptions = ViewOptions{};
    MoveObjectsEnabled = 1;
    ShowReflections = 0;
    RedrawEnabled = 1;
    DragAxisMode = 0;
    std::string flat = ReadFurnishingFile(FurnishingBundle() / "samples" / "flat.txt");
    ASSERT_FALSE(flat.empty());
    while (!flat.empty() && (flat.back() == '\n' || flat.back() == '\r'))
        flat.pop_back();
    flat += "!name=沙发#2&qv2dname=沙发2&file=沙发.3ds&xpos=100&ypos=125&width=100&length=45&zheight=850&zpos=0"
            "&rot=180&info=PartsName=布艺沙发,PSTypeName=沙发,PartsNumber=S1";
    ASSERT_TRUE(ShowHostScene(Controller(), flat, 0, 0));
    SceneSession& s = Controller().session;

    // The second sofa in another colour, so that copying the first one's materials changes it.
    irr::scene::ISceneNode* second = FindPiece("沙发2");
    ASSERT_NE(second, nullptr);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(second))
        material.DiffuseColor = irr::video::SColor(255, 20, 120, 60);

    // Two dining chairs in a group of the user's.
    irr::scene::ISceneNode* chairs[] = {FindPiece("餐椅1"), FindPiece("餐椅2")};
    ASSERT_TRUE(chairs[0] && chairs[1]);
    std::unique_ptr<CNodeGroup> group = CreateNodeGroup(s.document.nodeGroupList, chairs, "餐椅组");
    ASSERT_TRUE(group);
    s.document.nodeGroupList.push_back(std::move(group));

    // A wardrobe against the bedroom's side of the partition, the camera in the bedroom.
    irr::scene::ISceneNode* partition = nullptr;
    for (irr::scene::ISceneNode* node : s.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall && quvavr::GetNodeText(node, "Qv2dName") == "卧室隔墙")
            partition = node;
    ASSERT_NE(partition, nullptr);
    irr::scene::ICameraSceneNode* camera = s.document.mainCamera;
    ASSERT_NE(camera, nullptr);
    camera->setPosition(PlanToScene(5600, 1500, 1500));
    camera->setTarget(PlanToScene(4200, 1500, 1500));
    Controller().Engine()->Scene().setActiveCamera(camera);
    camera->updateAbsolutePosition();
    const std::string wall = std::to_string(Controller().Engine()->Extras().Nodes().HandleOf(partition).v);
    ASSERT_EQ(Command(protocol::CommandWardrobe, "WallNodeID=" + wall
                                                     + "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=1200&PosType=1&Distance=0"),
              1);
    ASSERT_EQ(s.cabinet.Lists().compositions.size(), 1u);
    ASSERT_TRUE(Pick(Sofa()));
}

irr::scene::ISceneNode* FurnishedScene::FindPiece(std::string_view planName) const
{
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeText(node, "Qv2dName") == planName)
            return node;
    return nullptr;
}

irr::core::position2di FurnishedScene::LookAt(const irr::core::vector3df& point, irr::scene::ISceneNode* onFloor)
{
    SceneSession& s = Controller().session;
    irr::scene::ICameraSceneNode* camera = s.document.mainCamera;
    irr::scene::ISceneNode* floor = onFloor ? s.FindFloorUnderNode(*onFloor) : nullptr;
    irr::core::vector3df eye = floor ? floor->getTransformedBoundingBox().getCenter() : point + irr::core::vector3df(0, 0, 10);
    eye.Y = 15.0f;
    irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
    scene.setActiveCamera(camera);
    camera->setPosition(eye);
    camera->setTarget(point);
    camera->updateAbsolutePosition();
    camera->render();
    return scene.getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, camera);
}

void FurnishedScene::RightClick(irr::core::position2di at)
{
    Mouse(irr::EMIE_RMOUSE_PRESSED_DOWN, at);
    Mouse(irr::EMIE_RMOUSE_LEFT_UP, at);
    if (QMenu* menu = Controller().GetEngineWindow()->ContextMenu())
        menu->hide();
}

bool FurnishedScene::Pick(irr::scene::ISceneNode* piece)
{
    SceneSession& s = Controller().session;
    if (!piece || !s.document.mainCamera)
        return false;
    piece->updateAbsolutePosition();
    pieceAt = LookAt(piece->getTransformedBoundingBox().getCenter(), piece);
    RightClick(pieceAt);
    return s.selection.node == piece || Listed(s.selection.nodes, piece);
}

bool FurnishedScene::PickWardrobe()
{
    // A part of the carcass that the view shows, not a door before it: one that the context
    // menu can take off its wall.
    SceneSession& s = Controller().session;
    const CabinetRealiser& cabinets = s.cabinet.Realiser();
    if (!s.document.mainCamera)
        return false;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!cabinets.FindWallBoundBody(node))
            continue;
        node->updateAbsolutePosition();
        const irr::core::position2di at = LookAt(node->getTransformedBoundingBox().getCenter(), node);
        if (!cabinets.FindWallBoundBody(Controller().PickNodeAtCursor(at)))
            continue;
        pieceAt = at;
        RightClick(pieceAt);
        irr::scene::ISceneNode* picked = !s.selection.nodes.empty() ? s.selection.nodes.front() : s.selection.node;
        return cabinets.FindWallBoundBody(picked) != nullptr;
    }
    return false;
}

void FurnishedScene::Mouse(int event, irr::core::position2di at, bool leftDown, float wheel)
{
    irr::SEvent input{};
    input.EventType = irr::EET_MOUSE_INPUT_EVENT;
    input.MouseInput.Event = static_cast<irr::EMOUSE_INPUT_EVENT>(event);
    input.MouseInput.X = at.X;
    input.MouseInput.Y = at.Y;
    input.MouseInput.Wheel = wheel;
    input.MouseInput.ButtonStates = leftDown ? irr::EMBSM_LEFT : 0;
    static_cast<void>(Controller().OnEvent(input));
}

void FurnishedScene::Key(int code, bool down, ViewAction::Modifier modifier)
{
    irr::SEvent input{};
    input.EventType = irr::EET_KEY_INPUT_EVENT;
    input.KeyInput.Key = static_cast<irr::EKEY_CODE>(code);
    input.KeyInput.PressedDown = down;
    input.KeyInput.Control = modifier == ViewAction::Modifier::Ctrl;
    input.KeyInput.Shift = modifier == ViewAction::Modifier::Shift;
    static_cast<void>(Controller().OnEvent(input));
}

void FurnishedScene::RunGesture(ViewAction::Gesture gesture)
{
    const irr::core::position2di aside(5, 5);
    switch (gesture) {
    case ViewAction::Gesture::DragPiece:
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, pieceAt);
        for (int step = 1; step <= 4; ++step)
            Mouse(irr::EMIE_MOUSE_MOVED, pieceAt + irr::core::position2di(10 * step, 0), true);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, pieceAt + irr::core::position2di(40, 0));
        break;
    case ViewAction::Gesture::LiftPiece:
        Mouse(irr::EMIE_MMOUSE_PRESSED_DOWN, pieceAt);
        Mouse(irr::EMIE_MOUSE_MOVED, pieceAt + irr::core::position2di(0, -30));
        Mouse(irr::EMIE_MMOUSE_LEFT_UP, pieceAt + irr::core::position2di(0, -30));
        break;
    case ViewAction::Gesture::TurnWheel: Mouse(irr::EMIE_MOUSE_WHEEL, pieceAt, false, 1.0f); break;
    case ViewAction::Gesture::ClickAside:
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, aside);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, aside);
        break;
    }
}

void FurnishedScene::Run(const ViewAction& action, std::string_view text, DialogAnswers answers)
{
    AnsweringUi answering(folder.Path(), answers);
    asking = &answering;
    quvavr::GetKeyState().Reset();
    switch (action.kind) {
    case ViewAction::Kind::Command:
        Acting();
        static_cast<void>(Command(action.id, text));
        break;
    case ViewAction::Kind::Menu: {
        // As a user chooses it: the menu opened on the picked piece, the entry as it stands there.
        RightClick(pieceAt);
        QMenu* menu = Controller().GetEngineWindow()->ContextMenu();
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            break;
        }
        Acting();
        for (QAction* entry : menu->actions())
            if (entry->data().toInt() == action.id)
                entry->trigger();
        break;
    }
    case ViewAction::Kind::Key: {
        const int modifier = action.modifier == ViewAction::Modifier::Ctrl    ? irr::KEY_CONTROL
                             : action.modifier == ViewAction::Modifier::Shift ? irr::KEY_SHIFT
                                                                              : 0;
        if (modifier)
            Key(modifier, true, action.modifier);
        Acting();
        Key(action.id, true, action.modifier);
        Key(action.id, false, action.modifier);
        if (modifier)
            Key(modifier, false, ViewAction::Modifier::None);
        break;
    }
    case ViewAction::Kind::Gesture:
        Acting();
        RunGesture(static_cast<ViewAction::Gesture>(action.id));
        break;
    }
    quvavr::GetKeyState().Reset();
    asking = nullptr;
}

std::string FurnishedScene::NamingThePickedPiece() const
{
    const SceneSession& s = Controller().session;
    irr::scene::ISceneNode* picked = !s.selection.nodes.empty() ? s.selection.nodes.front() : s.selection.node;
    return "NodeID=" + std::to_string(Controller().Engine()->Extras().Nodes().HandleOf(picked).v)
           + "&qv2dname=沙发&PartsNumber=S1&ColorValue=255&width=1200&length=600&height=900&xpos=10&ypos=20&zpos=0"
             "&rot=90&Param=1&Value=1";
}

std::size_t FurnishedScene::Asked() const
{
    return asking ? asking->Records().size() : 0;
}

bool FurnishedScene::ShowsForm() const
{
    return asking && static_cast<const AnsweringUi*>(asking)->ShowsForm();
}

bool FurnishedScene::PickFor(Picked picked, bool furnishFirst, const std::function<void()>& furnished)
{
    for (int attempt = 0; attempt < 2; ++attempt, furnishFirst = true) {
        if (furnishFirst) {
            Furnish();
            if (HasFatalFailure())
                return false;
            if (furnished)
                furnished();
        }
        if (picked == Picked::Wardrobe ? PickWardrobe() : Pick(Sofa()))
            return true;
    }
    ADD_FAILURE() << "the piece is not picked";
    return false;
}

int FurnishedScene::Command(int id, std::string_view text)
{
    std::string buffer(text);
    buffer.resize(std::max<std::size_t>(buffer.size(), 64), '\0');
    return RunMainCommand(Controller(), id, buffer.data());
}

std::string FurnishedScene::Revision()
{
    std::string buffer(20, ' ');
    if (RunMainCommand(Controller(), protocol::CommandSceneRevision, buffer.data()) != 1)
        return "(no answer)";
    return buffer.substr(0, buffer.find_first_not_of("0123456789"));
}

SavedDesign FurnishedScene::Save()
{
    const std::string name = "save" + std::to_string(++saves);
    const fsys::path file = folder.OnDisk("\\temp\\saves") / (name + ".qv3d");
    const fsys::path side = folder.OnDisk("\\temp\\saves") / name;
    SavedDesign design;
    EXPECT_EQ(Command(protocol::CommandCabinetSaveSceneText, file.string()), 1) << "saved";
    const platform::text::Converted text = platform::text::GbkToUtf8(ReadFurnishingFile(file));
    EXPECT_TRUE(text.ok());
    std::istringstream records(text.text);
    for (std::string record; std::getline(records, record, '!');) {
        // The header's fields are the view's (the camera looked through, the zoom, the host's
        // switches), and so are the cameras.
        if (record.starts_with("Qv3dVersion=") || record.starts_with("name=camera&"))
            continue;
        for (std::size_t at; (at = record.find(name)) != std::string::npos;)
            record.replace(at, name.size(), "<side>");
        design.records.push_back(std::move(record));
    }
    std::error_code error;
    for (const fsys::directory_entry& entry : fsys::recursive_directory_iterator(side, error))
        if (entry.is_regular_file()) {
            std::string bytes = ReadFurnishingFile(entry.path());
            for (std::size_t at; (at = bytes.find(name)) != std::string::npos;)
                bytes.replace(at, name.size(), "<side>");
            design.sideFiles[fsys::relative(entry.path(), side).string()] = std::move(bytes);
        }
    fsys::remove_all(side, error);
    fsys::remove(file, error);
    return design;
}

}  // namespace lib3d::test

// The bundled sample flat furnished in the library's 3D view (the null driver under Qt's
// offscreen platform) with a piece picked, and every action a user can take there: each row of
// the command tables, each entry of the view's context menu, each key of the view alone and with
// Ctrl or Shift, and the mouse's gestures. The actions are made from the tables and the key codes
// themselves, so that a command added to a table is among them. A table test runs them one by
// one and looks at what each did (ViewActions, Run); the fixture furnishes the scene again when
// an action changed it (Furnish).
#pragma once

#include "SceneViewFixture.h"

#include "platform/ui/ScriptedUi.h"

#include <ISceneNode.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d::test {

struct ViewAction {
    enum class Kind { Command, Menu, Key, Gesture };
    enum class Modifier { None, Ctrl, Shift };
    enum class Gesture { DragPiece, LiftPiece, TurnWheel, ClickAside };
    Kind kind = Kind::Command;
    int id = 0;  // a command's or a menu entry's id, an engine key code, a Gesture
    Modifier modifier = Modifier::None;  // keys only

    // "command 4200", "menu 52783", "key Ctrl+0x4c", "gesture drag".
    [[nodiscard]] std::string Name() const;
};

// Every id of SessionCommandTables(), SceneCabinetCommandRows() and CabinetCommandTables(), every
// row of ViewMenuRows() (the context menu's entries), every key of ViewKeyRows() alone, with Ctrl
// and with Shift, and the gestures.
[[nodiscard]] std::vector<ViewAction> ViewActions();

// How the boxes and dialogs an action opens are answered: as the scripted backend's defaults
// (Cancel, No, the dialog closed), or as a user who agrees to everything: Yes or OK, a colour, the
// first file of the program's that fits an open dialog, a new file for a save, OK on every form.
enum class DialogAnswers { Cancel, Accept };

// What a save writes: the scene text's records without the header's view fields and the camera
// records (the side folder's path in them made "<side>"), and the side folder's files by name.
struct SavedDesign {
    std::vector<std::string> records;
    std::map<std::string, std::string> sideFiles;
    friend bool operator==(const SavedDesign&, const SavedDesign&) = default;
};

class FurnishedScene : public SceneViewFixture {
protected:
    enum class Picked { Sofa, Wardrobe };

    void SetUp() override;
    void TearDown() override;

    // The view's switches as a user finds them, the flat built from the plan text as 三维 builds it,
    // a second sofa of the same product number beside the first, a wardrobe against the bedroom's
    // partition, two chairs grouped; the sofa picked with the right mouse button, the camera in
    // front of it.
    void Furnish();
    // The right mouse button on the piece, the camera in front of it first (the context menu it
    // opens is closed again); false when the click did not pick it.
    bool Pick(irr::scene::ISceneNode* piece);
    // The same on a part of the wardrobe's carcass that the view shows, which selects its cabinet;
    // false when no click picks one.
    bool PickWardrobe();
    [[nodiscard]] irr::scene::ISceneNode* Sofa() const { return FindPiece("沙发"); }
    // A listed node by its plan name; null for none.
    [[nodiscard]] irr::scene::ISceneNode* FindPiece(std::string_view planName) const;

    // The piece picked before an action, the flat furnished first when asked or when the pick no
    // longer finds the piece (and then `furnished` called); false, a failure added, when no pick
    // holds.
    bool PickFor(Picked picked, bool furnishFirst, const std::function<void()>& furnished = {});
    // A record naming the picked piece with keys that many commands read, the text an action
    // gets when its dialogs are agreed to.
    [[nodiscard]] std::string NamingThePickedPiece() const;
    // The action as the user does it, the text given to a command, the dialogs answered so.
    void Run(const ViewAction& action, std::string_view text, DialogAnswers answers);
    // Called by Run right before the action itself: after a menu entry's menu is open, after a
    // key's modifier is down.
    virtual void Acting() {}
    // The boxes, dialogs, forms and menus shown so far in the action Run is running.
    [[nodiscard]] std::size_t Asked() const;
    // Whether a form (a modal dialog of the library's) is up now.
    [[nodiscard]] bool ShowsForm() const;
    // MainCommand with the text in a buffer of its own (at least 64 bytes); its answer.
    int Command(int id, std::string_view text);
    // The content number the host reads (CommandSceneRevision), as the host reads it.
    [[nodiscard]] std::string Revision();
    // The scene saved as the host saves it (CommandCabinetSaveSceneText) where the program keeps
    // its own copies, each save into a new file.
    [[nodiscard]] SavedDesign Save();

private:
    // The camera at eye height over the middle of the floor under the point, looking at it; where
    // the view shows the point.
    irr::core::position2di LookAt(const irr::core::vector3df& point, irr::scene::ISceneNode* onFloor);
    void RightClick(irr::core::position2di at);
    void Key(int code, bool down, ViewAction::Modifier modifier);
    void Mouse(int event, irr::core::position2di at, bool leftDown = false, float wheel = 0.0f);
    void RunGesture(ViewAction::Gesture gesture);
    irr::core::position2di pieceAt{400, 300};  // the picked piece on the view
    int saves = 0;
    const platform::ui::RecordingUi* asking = nullptr;  // while Run runs
    // The library-wide switches an action may turn, given back at the end.
    struct {
        std::uint8_t moveObjects, reflections, redraw;
        int dragAxis;
    } switches{};
};

}  // namespace lib3d::test

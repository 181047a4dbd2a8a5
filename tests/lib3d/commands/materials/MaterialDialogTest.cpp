// The object material dialog driven as a user would: colour, transparency, the type box, a
// texture picked for the preview, copy and paste, and the split of the current slot's part.
#include "MaterialScene.h"

#include "lib3d/dialogs/CColorSwatch.h"
#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/records/TextMatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// Drives the real widgets of the dialog, which are looked up by object name; most of those names
// are numeric ids.
class MaterialDialogTest : public test::MaterialScene {
protected:
    template <typename T>
    static T* Control(QDialog& dialog, const char* id)
    {
        T* control = dialog.findChild<T*>(id);
        // An expectation, not an assertion, since gtest's fatal assertions need a function
        // returning void. The streamed id tells which control was not found.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Clicks the up (+1) or down (-1) arrow of the spin control `id`.
    static void ClickMaterialArrow(QDialog& dialog, const char* id, int direction)
    {
        auto* spin = Control<CSpinButtonCtrl>(dialog, id);
        // The arrows are child tool buttons of the spin control, so a real click takes the same
        // signal path as a user's.
        QTest::mouseClick(spin->findChild<QToolButton*>(direction > 0 ? "up" : "down"), Qt::LeftButton);
    }

    // Replaces the edit's text as typing does.
    static void TypeMaterialText(QLineEdit* edit, const QString& text)
    {
        // With everything selected, the first key replaces the old text. The keys arrive one by
        // one, so handlers see the partial values too: "150" passes through 1 and 15.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(MaterialDialogTest, EditsWriteIntoTheNodeAtOnce)
{
    quvavr::MeshNode* node = AddNamedModel("C:\\models\\chair.3ds", 2);
    Slot(node, 0).MaterialName = "布";
    Slot(node, 1).MaterialName = "腿";
    controller.session.SetSelectedNode(node);
    const std::string picture = WritePicture("maps/cloth.png", 8, 4, 0xFF2040C0);
    // The answers must be scripted before the command runs, because the dialogs open inside Run.
    // The modal callback works on the open dialog, and `seen` proves it ran; otherwise its
    // expectations would be skipped silently.
    scripted.AnswerColorDialog({255, 0, 0});
    scripted.AnswerFileDialog(picture);
    bool seen = false;
    scripted.AnswerModal([&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle(), "物体材质");
        auto* list = Control<QListWidget>(dialog, "1009");
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "1 腿");
        EXPECT_EQ(Control<QLabel>(dialog, "1109")->text(), "chair");

        QTest::mouseClick(Control<QPushButton>(dialog, "1012"), Qt::LeftButton);  // 颜色: red
        // The same red appears in two byte orders: 0xFF0000 in the material's SColor, but 0x0000FF
        // in the swatch, which has red in the low byte.
        EXPECT_EQ(Slot(node, 0).DiffuseColor.color & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(Slot(node, 0).EmissiveColor, irr::video::SColor(0, 85, 0, 0));
        EXPECT_EQ(Control<CColorSwatch>(dialog, "1083")->Color(), 0x0000FFu);

        // A real click, so the box emits its signals; the slot turns to the glass type and the
        // edit 1019 opens up.
        Control<QCheckBox>(dialog, "1020")->click();  // 透明
        EXPECT_EQ(Slot(node, 0).MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
        EXPECT_TRUE(Control<QLineEdit>(dialog, "1019")->isEnabled());

        auto* types = Control<QComboBox>(dialog, "1010");
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it by hand after moving the index.
        types->setCurrentIndex(7);
        emit types->activated(7);  // 金属
        EXPECT_EQ(Slot(node, 0).MaterialType, quvavr::EMT_REFLECTION_2_LAYER);
        EXPECT_FLOAT_EQ(Slot(node, 0).Shininess, 200);
        // Metal replaces the glass type, so the transparency box has to follow and lose its tick.
        EXPECT_FALSE(Control<QCheckBox>(dialog, "1020")->isChecked());

        auto* preview = Control<QLabel>(dialog, "1038");
        QTest::mouseClick(preview, Qt::LeftButton);  // texture pick
        EXPECT_EQ(PictureOf(node, 0), picture);
        // The picture's own size (the null driver's textures report none).
        EXPECT_EQ(Control<QLineEdit>(dialog, "1014")->text(),
                  QString::number(Slot(node, 0).Texture1->getOriginalSize().Width));
        // The document's own list of edited textures must follow the slot, not just the node's
        // material.
        EXPECT_EQ(controller.session.document.editedTextureNames.at(0), picture);
        // The picture is 8 x 4 in a single colour, so the centre pixel keeps that colour however
        // it is scaled, and it stays clear of any margin left by the fitting.
        const QImage shown = preview->pixmap().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0x20, 0x40, 0xC0));

        auto* name = Control<QLineEdit>(dialog, "1043");
        // setText does not emit editingFinished, so the signal that commits the name is sent by
        // hand.
        name->setText("绒布");
        emit name->editingFinished();
        EXPECT_EQ(Slot(node, 0).MaterialName, "绒布");

        // Moving to another row reloads the controls from that slot, here its name.
        list->setCurrentRow(1);
        EXPECT_EQ(Control<QLineEdit>(dialog, "1043")->text(), "腿");
        // The marker may not exist, but if it does it must be visible while the dialog is open.
        EXPECT_TRUE(controller.session.document.markerCube == nullptr || controller.session.document.markerCube->isVisible());
        return ui::ModalResult::None;  // closed, as "确定" would
    });
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
    EXPECT_TRUE(seen);
    EXPECT_EQ(quvavr::NodeMaterials(node).size(), 2u);  // no split without "分解子物体"
    EXPECT_TRUE(Listed(controller.session.document.nodeList, node));
}

TEST_F(MaterialDialogTest, CopyPasteSurvivesTheCopiedNodeAndSplitMakesTheSelection)
{
    quvavr::MeshNode* source = AddNamedModel("a.3ds");
    Slot(source).MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
    Slot(source).Shininess = 42;
    Slot(source).TextureScaleU = 9;
    controller.session.SetSelectedNode(source);
    scripted.AnswerModal([&](QDialog& dialog) {
        Control<QPushButton>(dialog, "3")->click();  // 复 制
        // Paste is available once something has been copied.
        EXPECT_TRUE(Control<QPushButton>(dialog, "1039")->isEnabled());
        // Cancelling closes the dialog but must not drop the copied material, which the second
        // dialog pastes.
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
    // The source leaves the session before the paste, so the copy cannot depend on that node still
    // being registered.
    controller.session.UnregisterNode(source);  // the copy outlives its node

    quvavr::MeshNode* target = AddNamedModel("C:\\b.3ds", 3);
    controller.session.SetSelectedNode(target);
    // No means pasting without the texture mapping, so the target's scale stays 1 although the
    // copied one is 9.
    scripted.AnswerMessageBox(ui::Answer::No);
    scripted.AnswerModal([&](QDialog& dialog) {
        Control<QListWidget>(dialog, "1009")->setCurrentRow(2);
        Control<QPushButton>(dialog, "1039")->click();  // 粘 贴, without the texture
        EXPECT_EQ(Slot(target, 2).MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
        EXPECT_FLOAT_EQ(Slot(target, 2).Shininess, 42);
        EXPECT_FLOAT_EQ(Slot(target, 2).TextureScaleU, 1);
        Control<QPushButton>(dialog, "1")->click();  // 分解子物体
        // Ok is passed on only if the button itself accepted the dialog; otherwise None comes
        // back, as for a plain close.
        return dialog.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::None;
    });
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
    EXPECT_EQ(LastMessage(), "是否连贴图信息一起粘贴?");
    // An assertion, since the lines below dereference the selected node.
    ASSERT_NE(controller.session.selection.node, nullptr);
    // The split part is named after the model file's stem and the slot index, and becomes the
    // selection. It carries the pasted shininess, so the edit came before the split.
    EXPECT_STREQ(controller.session.selection.node->getName(), "b_2");
    EXPECT_FLOAT_EQ(Slot(controller.session.selection.node).Shininess, 42);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, target));
    // Two entries remain, so the three slots did not become one node each: only the current slot's
    // part was split off.
    EXPECT_EQ(controller.session.document.nodeList.size(), 2u);

    // With nothing selected the command still reports success, but it shows a message in place of
    // the dialog.
    controller.session.SetSelectedNode(nullptr);
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
    EXPECT_EQ(LastMessage(), "请先选择操作对象。");
}

// Nothing is selected by the test beforehand, so the final check shows that the press at the
// view's centre also picks the node.
TEST_F(MaterialDialogTest, LeftShiftWithTheRightButtonOpensTheDialog)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds");
    RefreshCamera();
    bool seen = false;
    scripted.AnswerModal([&](QDialog& dialog) {
        seen = dialog.objectName() == "CObjectMaterialDlg";
        return ui::ModalResult::Cancel;
    });
    Key(irr::KEY_LSHIFT, true);
    Mouse(irr::EMIE_RMOUSE_PRESSED_DOWN, CentreX, CentreY);
    // Releases the key so that it does not stay held after the press.
    Key(irr::KEY_LSHIFT, false);
    EXPECT_TRUE(seen);
    EXPECT_EQ(controller.session.selection.node, node);
}

TEST_F(MaterialDialogTest, ArrowsOriginalSizeAspectLockAndBakedPicture)
{
    quvavr::MeshNode* node = AddNamedModel("C:\\lamp.3ds", 2);
    Slot(node, 0).MaterialType = quvavr::EMT_LIGHTMAP_ADD;  // a baked type: its picture may be chosen
    // Rotation and shininess start at their upper limits, so an up click must leave them
    // unchanged. One click down then shows a step of 1 (180 to 179).
    Slot(node, 0).TextureRotation = 180;
    Slot(node, 0).Shininess = 255;
    controller.session.SetSelectedNode(node);
    const std::string baked = WritePicture("maps/light.tga");
    scripted.AnswerFileDialog(baked);
    scripted.AnswerModal([&](QDialog& dialog) {
        // Arrows: up raises, each taken at once; the rotation stays within 0 to 180.
        ClickMaterialArrow(dialog, "1036", 1);
        EXPECT_FLOAT_EQ(Slot(node, 0).TextureRotation, 180);
        ClickMaterialArrow(dialog, "1036", -1);
        EXPECT_FLOAT_EQ(Slot(node, 0).TextureRotation, 179);
        EXPECT_EQ(Control<QLineEdit>(dialog, "1023")->text(), "179");
        ClickMaterialArrow(dialog, "1037", 1);
        EXPECT_FLOAT_EQ(Slot(node, 0).Shininess, 255);
        ClickMaterialArrow(dialog, "1032", 1);
        EXPECT_FLOAT_EQ(Slot(node, 0).Reflection, 1);
        // An arrow click goes to the document's edited materials as well as to the node.
        EXPECT_FLOAT_EQ(controller.session.document.editedMaterials.at(0).Reflection, 1);
        ClickMaterialArrow(dialog, "1034", 1);
        // The texture offset moves in steps of 0.01, unlike the whole steps above.
        EXPECT_FLOAT_EQ(Slot(node, 0).TextureOffsetU, 0.01f);

        TypeMaterialText(Control<QLineEdit>(dialog, "1024"), "150");
        // The typed 150 is capped at 100 in the node, and it takes effect while typing, without
        // editingFinished.
        EXPECT_FLOAT_EQ(Slot(node, 0).SelfIlluminationLevel, 100);

        auto* originalWidth = Control<QLineEdit>(dialog, "1046");
        // The original size can be edited only while box 1045 is ticked.
        EXPECT_FALSE(originalWidth->isEnabled());
        Control<QCheckBox>(dialog, "1045")->click();
        EXPECT_TRUE(Slot(node, 0).KeepPictureSize);
        EXPECT_TRUE(originalWidth->isEnabled());
        TypeMaterialText(originalWidth, "1200");
        EXPECT_EQ(Slot(node, 0).PictureWidth, 1200u);

        // The lock keeps the ratio of the sizes before the typing: 100 x 75 becomes 200 x 150.
        auto* width = Control<QLineEdit>(dialog, "1014");
        auto* height = Control<QLineEdit>(dialog, "1017");
        // The sizes are set before the lock is ticked, so it starts from 100 : 75. setText does
        // not count as typing in Qt, and the emitted signal finishes the height edit.
        width->setText("100");
        height->setText("75");
        emit height->editingFinished();
        Control<QCheckBox>(dialog, "1099")->click();
        // The keys pass through 2 and 20 before 200. Taking the ratio from those rounded steps
        // could drift (2 * 0.75 = 1.5), whereas the starting sizes give 200 * 75 / 100 = 150.
        TypeMaterialText(width, "200");
        EXPECT_EQ(height->text(), "150");

        auto* bake = Control<QPushButton>(dialog, "1040");
        EXPECT_TRUE(bake->isEnabled());
        bake->click();
        // The baked picture goes into the second texture layer, not the one the preview click
        // fills.
        EXPECT_EQ(Slot(node, 0).Texture2, Texture(baked));
        // Both controls depend on the current slot: slot 1 has no baked type and never had its
        // original size kept, so the button greys out and the tick disappears.
        Control<QListWidget>(dialog, "1009")->setCurrentRow(1);  // a plain type
        EXPECT_FALSE(bake->isEnabled());
        EXPECT_FALSE(Control<QCheckBox>(dialog, "1045")->isChecked());
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
}

}  // namespace

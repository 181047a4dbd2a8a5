// The camera settings dialog of command 5028 edits the active camera live (millimetres and
// degrees), its angle spin stays within 0 and 170, Cancel keeps the changes; the brightness
// dialog keeps its value unless OK takes a checked one.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/dialogs/CBrightnessDlg.h"
#include "lib3d/dialogs/CSpinButtonCtrl.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// setText alone does not commit a value; these dialogs take it over when the field loses the
// focus. The event is sent straight to the field, which therefore need not hold the focus, and
// sendEvent returns after it is handled, so it can live on the stack.
void LoseFocus(QLineEdit& edit)
{
    QFocusEvent event(QEvent::FocusOut);
    QCoreApplication::sendEvent(&edit, &event);
}

using CameraDialogTest = test::CommandScene;

TEST_F(CameraDialogTest, EditsTheActiveCameraLiveAndCancelKeepsIt)
{
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    // Heights are shown times 100, so 16 reads 1600 and the target's 12 reads 1200. The field of
    // view is stored in radians and shown in whole degrees.
    camera->setPosition({0, 16, -10});
    camera->setTarget({0, 12, 0});
    camera->setFOV(static_cast<float>(60 * 3.14159 / 180));
    // Runs while the dialog is open inside the command, so the camera checks in here see each edit
    // before the dialog ends.
    scripted.AnswerModal([camera](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "相机设置");
        auto* eye = dialog.findChild<QLineEdit*>("1052");
        auto* target = dialog.findChild<QLineEdit*>("1054");
        auto* angle = dialog.findChild<QLineEdit*>("1083");
        EXPECT_EQ(eye->text(), "1600");
        EXPECT_EQ(target->text(), "1200");
        EXPECT_EQ(angle->text(), "60");

        eye->setText("1650");
        LoseFocus(*eye);
        EXPECT_FLOAT_EQ(camera->getPosition().Y, 16.5f);
        // A spin step reaches the camera at once, without the field losing the focus: 1199 / 100 =
        // 11.99.
        dialog.findChild<CSpinButtonCtrl*>("1056")->Step(-1);
        EXPECT_EQ(target->text(), "1199");
        EXPECT_FLOAT_EQ(camera->getTarget().Y, 11.99f);

        // Typed, 175 is within 0 to 180 and taken; the spin never reaches 170 or 0.
        angle->setText("175");
        LoseFocus(*angle);
        EXPECT_FLOAT_EQ(camera->getFOV(), 175 * 3.14159f * (1.0f / 180.0f));
        auto* spin = dialog.findChild<CSpinButtonCtrl*>("1084");
        angle->setText("169");
        LoseFocus(*angle);
        // The step would give 170 and is refused, so the text stays. The step down from 1 to 0
        // below is the same case at the other end.
        spin->Step(1);
        EXPECT_EQ(angle->text(), "169");
        angle->setText("1");
        LoseFocus(*angle);
        spin->Step(-1);
        EXPECT_EQ(angle->text(), "1");
        spin->Step(1);
        EXPECT_EQ(angle->text(), "2");
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandCameraSettings));
    EXPECT_FLOAT_EQ(camera->getPosition().Y, 16.5f);  // Cancel reverts nothing
    // The last angle reached was the 2 set by the final spin step.
    EXPECT_FLOAT_EQ(camera->getFOV(), 2 * 3.14159f * (1.0f / 180.0f));
}

TEST_F(CameraDialogTest, OkStaysOpenOnAnAngleOutOfRange)
{
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    // Starts false, so the test also fails if the dialog never opens.
    bool stayed = false;
    scripted.AnswerModal([&stayed](QDialog& dialog) {
        auto* angle = dialog.findChild<QLineEdit*>("1083");
        angle->setText("181");
        LoseFocus(*angle);  // as the click on OK takes the focus
        dialog.findChild<QPushButton*>("1")->click();
        // Read straight after the click on OK, before a valid angle goes in; an accepted dialog
        // would show Accepted here.
        stayed = dialog.result() != QDialog::Accepted;
        angle->setText("45");
        LoseFocus(*angle);
        dialog.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    EXPECT_TRUE(Run(protocol::CommandCameraSettings));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(LastMessage(), "“请填入一个在0和180之间的整数。”");
    EXPECT_FLOAT_EQ(camera->getFOV(), 45 * 3.14159f * (1.0f / 180.0f));
}

// Needs no scene, so it brings its own ScriptedUi. The same dialog object is shown twice, and the
// 90 left by Cancel is what the second showing starts from.
TEST(CBrightnessDlg, CancelKeepsTheValueOkTakesACheckedOne)
{
    ui::ScriptedUi scripted;
    CBrightnessDlg dialog;
    dialog.brightness = 90;
    scripted.AnswerModal([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "背景光亮度");
        // A value that OK would take, so Cancel alone can be the reason that 90 remains.
        shown.findChild<QLineEdit*>("1105")->setText("200");
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(dialog.brightness, 90);

    scripted.AnswerModal([](QDialog& shown) {
        auto* edit = shown.findChild<QLineEdit*>("1105");
        // One above the 255 a colour channel can hold. The 200 typed next is accepted because the
        // refusal left the dialog open.
        edit->setText("256");
        shown.findChild<QPushButton*>("1")->click();  // refused: the dialog stays
        edit->setText("200");
        shown.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.brightness, 200);
}

}  // namespace

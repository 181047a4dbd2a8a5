/*
 * Edits a camera's height, target height and view angle as whole numbers while the scene shows the
 * effect. The three public members stand between fields and camera: DoModal fills them from the
 * camera, field checks and spin steps change them, and the Apply methods convert them and write
 * them to the camera. Leaving a field takes all the fields but applies only the value that belongs
 * to it.
 */
#include "lib3d/dialogs/CCameraSettingsDlg.h"

#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/records/NumberText.h"
#include "protocol/Units.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lib3d {

namespace {

// DoModal converts back with the same digits, so a whole degree survives the round trip: 60
// becomes about 1.0472 radians and reads as 60 again.
constexpr float ScenePiF = 3.14159f;

// Label and edit take the grid's parent widget as theirs, so the grid must already belong to the
// dialog. Column 2 stays free for the spin.
QLineEdit* AddRow(QGridLayout& grid, int row, const char* label, const char* editId)
{
    auto* edit = new QLineEdit(grid.parentWidget());
    edit->setObjectName(editId);
    grid.addWidget(new QLabel(QString::fromUtf8(label), grid.parentWidget()), row, 0);
    grid.addWidget(edit, row, 1);
    return edit;
}

}  // namespace

CCameraSettingsDlg::CCameraSettingsDlg(irr::scene::ICameraSceneNode& camera, platform::win::WindowHandle view)
    : camera(camera), view(view)
{
}

// Divides as floats, since integer division would drop the fraction: 1650 mm becomes 16.5 units.
float CCameraSettingsDlg::HeightToScene(int millimetres)
{
    return static_cast<float>(millimetres) / static_cast<float>(protocol::kMmPerSceneUnit);
}

float CCameraSettingsDlg::AngleToRadians(unsigned degrees)
{
    return static_cast<float>(degrees) * ScenePiF * (1.0f / 180.0f);
}

// Changes the height alone and leaves the target where it is, so the view tilts; ApplyTargetHeight
// does the same from the other end.
void CCameraSettingsDlg::ApplyEyeHeight()
{
    irr::core::vector3df position = camera.getPosition();
    position.Y = HeightToScene(eyeHeight);
    camera.setPosition(position);
}

void CCameraSettingsDlg::ApplyTargetHeight()
{
    irr::core::vector3df target = camera.getTarget();
    target.Y = HeightToScene(targetHeight);
    camera.setTarget(target);
}

void CCameraSettingsDlg::ApplyAngle()
{
    camera.setFOV(AngleToRadians(viewAngle));
}

platform::ui::ModalResult CCameraSettingsDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CCameraSettingsDlg");
    dialog.setWindowTitle(QStringLiteral("相机设置"));
    dialog.setFont(QFont("宋体", 10));
    auto* grid = new QGridLayout(&dialog);
    QLineEdit* eye = AddRow(*grid, 0, "相机高度", "1052");
    QLineEdit* target = AddRow(*grid, 1, "目标高度", "1054");
    QLineEdit* angle = AddRow(*grid, 2, "相机视角", "1083");

    // Overwrites whatever the members held before the run. A camera at height 16.504 shows as
    // 1650.
    eyeHeight = RoundHalfUp(protocol::SceneToMm<double>(camera.getPosition().Y));
    targetHeight = RoundHalfUp(protocol::SceneToMm<double>(camera.getTarget().Y));
    viewAngle = static_cast<unsigned>(RoundHalfUp(camera.getFOV() * 180.0 / 3.14159));
    const auto show = [&] {
        eye->setText(QString::number(eyeHeight));
        target->setText(QString::number(targetHeight));
        angle->setText(QString::number(viewAngle));
    };
    show();

    // The framework takes every field; a refused one keeps its value (and says why). The check
    // moves the focus itself: no focus handler runs meanwhile.
    bool checking = false;
    // Goes through all three fields even after a refusal, so each valid one is stored, and returns
    // true only when none was refused.
    const auto takeFields = [&]() {
        checking = true;
        bool all = true;
        if (const std::optional<int> value = CheckIntField(*eye))
            eyeHeight = *value;
        else
            all = false;
        if (const std::optional<int> value = CheckIntField(*target))
            targetHeight = *value;
        else
            all = false;
        if (const std::optional<unsigned> value = CheckUnsignedField(*angle, 180))
            viewAngle = *value;
        else
            all = false;
        checking = false;
        return all;
    };

    OnFocusLost(*angle, [&] {
        if (checking)
            return;
        // The result is not needed here: a refused field leaves its member as it was, and that
        // older value is applied again.
        static_cast<void>(takeFields());
        ApplyAngle();
        RedrawView(view);
    });
    OnFocusLost(*eye, [&] {
        if (checking)
            return;
        static_cast<void>(takeFields());
        ApplyEyeHeight();
        RedrawView(view);
        RedrawView(view);
    });
    OnFocusLost(*target, [&] {
        if (checking)
            return;
        static_cast<void>(takeFields());
        ApplyTargetHeight();
        RedrawView(view);
        RedrawView(view);
    });
    // A step counts from the member, then rewrites the field, so number and text agree before the
    // camera moves.
    grid->addWidget(AttachSpin(*eye, "1055", -32767, 32767, [&](int d) {
                        eyeHeight += d;
                        eye->setText(QString::number(eyeHeight));
                        ApplyEyeHeight();
                        RedrawView(view);
                        RedrawView(view);
                    }),
                    0, 2);
    grid->addWidget(AttachSpin(*target, "1056", -32767, 32767, [&](int d) {
                        targetHeight += d;
                        target->setText(QString::number(targetHeight));
                        ApplyTargetHeight();
                        RedrawView(view);
                        RedrawView(view);
                    }),
                    1, 2);
    grid->addWidget(AttachSpin(*angle, "1084", -32767, 32767, [&](int d) {
                        // Computed in a signed type, because an unsigned angle would wrap below 0.
                        // Steps stay within 1 to 169: from 169 one more step gives 170 and is
                        // ignored.
                        const long long next = static_cast<long long>(viewAngle) + d;
                        if (next <= 0 || next >= 170)
                            return;
                        viewAngle = static_cast<unsigned>(next);
                        angle->setText(QString::number(viewAngle));
                        ApplyAngle();
                        RedrawView(view);
                    }),
                    2, 2);

    const DialogButtonRow buttons = MakeDialogButtonRow(dialog, QStringLiteral("确定"));
    grid->addLayout(buttons.row, 3, 0, 1, 3);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, [&] {
        ApplyEyeHeight();
        ApplyTargetHeight();
        ApplyAngle();
        // A refused field keeps the dialog open, while what was applied to the camera stays.
        if (takeFields())
            dialog.accept();
    });
    return RunLibraryDialog(dialog);
}

}  // namespace lib3d

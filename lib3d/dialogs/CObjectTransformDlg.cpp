/*
 * Lets the user edit a scene node's name, size, rotation, position and shadow while the 3D view
 * follows. The constructor reads the node into plain fields in millimetres and degrees, with axes
 * renamed for the user; the Apply methods do the reverse conversion. Spin clicks and edits that
 * lose focus update the fields, call the Apply method of their group and redraw. The node thus
 * changes while the form is open, and ending it by either button neither commits nor reverts
 * anything.
 */
#include "lib3d/dialogs/CObjectTransformDlg.h"

#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShadowNodes.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace lib3d {

namespace {

using irr::core::vector3df;

// The extents of the node's own box, each axis ordered low to high.
vector3df BoxExtents(const irr::scene::ISceneNode& node)
{
    // Works on a copy because repair() swaps corners in place. The box is the node's untransformed
    // one, so callers multiply or divide by the scale themselves.
    irr::core::aabbox3df box = node.getBoundingBox();
    box.repair();
    return box.getExtent();
}

// Finds the scale that gives an axis the wanted size: 600 mm are 6 scene units, so an extent of 3
// needs scale 2. A flat axis has extent 0 and gets scale 1 instead of a division by zero.
float ScaleForMillimetres(float millimetres, float extent)
{
    return extent != 0.0f ? protocol::MmToScene(millimetres) / extent : 1.0f;
}

// No "-0" for a turn of nothing.
QString TransformFieldText(float value)
{
    // Negative zero compares equal to 0.0f, so the test catches it and puts plain zero in its
    // place. ReadNode produces it when it negates an X rotation of 0.
    return QString::fromStdString(NumberToText(value == 0.0f ? 0.0f : value));
}

}  // namespace

// Keeps a reference, so the node must outlive the dialog object. The fields are filled here and
// DoModal shows them as they stand, without reading the node again.
CObjectTransformDlg::CObjectTransformDlg(irr::scene::ISceneNode& node, platform::win::WindowHandle view)
    : node(node), view(view)
{
    ReadNode();
}

// Turns the node's transform into the user's terms; the Apply methods must stay exact inverses of
// it, or merely leaving an edit would move, turn or resize the node.
void CObjectTransformDlg::ReadNode()
{
    const std::string partsName = quvavr::GetNodeText(&node, protocol::keys::PartsName);
    name = partsName.empty() ? GetFileBaseName(node.getName()) : partsName;
    // Decides which mesh axis counts as height. A Z-up mesh has its length along Y and its height
    // along Z; for other meshes the two are swapped. ApplySize relies on the same flag.
    zUp = quvavr::GetMeshType(NodeMesh(&node)) == quvavr::MeshTypeZUp;
    const vector3df extent = BoxExtents(node);
    const vector3df& scale = node.getScale();
    width = protocol::SceneToMm(extent.X * scale.X);
    const float alongY = protocol::SceneToMm(extent.Y * scale.Y);
    const float alongZ = protocol::SceneToMm(extent.Z * scale.Z);
    length = zUp ? alongY : alongZ;
    height = zUp ? alongZ : alongY;
    const vector3df& rotation = node.getRotation();
    // The user's axes differ from the scene's: X is negated, Y and Z trade places, and the turn
    // about the vertical is offset by half a circle. A node rotation of (10, 270, 5) shows as -10,
    // 5 and 90, which ApplyRotation turns back into (10, 270, 5).
    rotationX = -rotation.X;
    rotationY = rotation.Z;
    rotationZ = rotation.Y - 180.0f;
    const vector3df& position = node.getPosition();
    // The scene's Y points up while the user's Z does, hence the swap: a node at (1, 2, 3) shows
    // as 100, 300 and 200 mm.
    positionX = protocol::SceneToMm(position.X);
    positionY = protocol::SceneToMm(position.Z);
    positionZ = protocol::SceneToMm(position.Y);
}

// Sets the scale on all three axes from the stored sizes, even if one size changed. The extents
// come from the unscaled box, so repeated calls do not accumulate.
void CObjectTransformDlg::ApplySize()
{
    const vector3df extent = BoxExtents(node);
    const float alongY = zUp ? length : height;
    const float alongZ = zUp ? height : length;
    node.setScale({ScaleForMillimetres(width, extent.X), ScaleForMillimetres(alongY, extent.Y), ScaleForMillimetres(alongZ, extent.Z)});
}

void CObjectTransformDlg::ApplyRotation()
{
    node.setRotation({-rotationX, rotationZ + 180.0f, rotationY});
    // setRotation changes the relative transform alone; this recomputes the absolute one at once
    // instead of leaving it to the next scene update.
    node.updateAbsolutePosition();
}

void CObjectTransformDlg::ApplyPosition()
{
    node.setPosition({protocol::MmToScene(positionX), protocol::MmToScene(positionZ), protocol::MmToScene(positionY)});
}

platform::ui::ModalResult CObjectTransformDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CObjectTransformDlg");
    dialog.setWindowTitle(QStringLiteral("物体空间属性"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);

    auto* nameRow = new QHBoxLayout;
    auto* nameEdit = new QLineEdit(QString::fromStdString(name), &dialog);
    nameEdit->setObjectName("1109");
    nameRow->addWidget(new QLabel(QStringLiteral("物体名称"), &dialog));
    nameRow->addWidget(nameEdit);
    layout->addLayout(nameRow);

    // Ties a label and two widget ids to the member they edit. The edit pointer stays null until
    // addGroup creates the widget, so takeFields may run only after all three groups are built;
    // focus events arrive later, once the form runs.
    struct Field {
        const char* label;
        const char* editId;
        const char* spinId;
        float* value;
        QLineEdit* edit = nullptr;
    };
    std::array<Field, 3> sizes = {{{"长度mm", "1039", "1048", &length},
                                   {"宽度mm", "1040", "1049", &width},
                                   {"高度mm", "1041", "1050", &height}}};
    std::array<Field, 3> turns = {{{"X轴", "1042", "1051", &rotationX},
                                   {"Y轴", "1043", "1052", &rotationY},
                                   {"Z轴", "1044", "1053", &rotationZ}}};
    std::array<Field, 3> places = {{{"X", "1045", "1054", &positionX},
                                    {"Y", "1046", "1055", &positionY},
                                    {"Z", "1047", "1056", &positionZ}}};

    // Every field from its edit; a refused one keeps its value (the check says why and takes
    // the focus, so no focus handler may run meanwhile).
    bool checking = false;
    // Reads all nine edits whichever one lost focus; the caller then applies just its own group.
    // Handlers hold copies of this lambda that still refer to the local arrays and flag, which
    // live until DoModal returns.
    const auto takeFields = [&] {
        checking = true;
        for (std::array<Field, 3>* group : {&sizes, &turns, &places}) {
            for (Field& field : *group) {
                if (const std::optional<double> value = CheckRealField(*field.edit))
                    *field.value = static_cast<float>(*value);
            }
        }
        checking = false;
    };
    const auto redraw = [this](int times) {
        for (int i = 0; i < times; ++i)
            RedrawView(view);
    };

    auto* groups = new QHBoxLayout;
    const auto addGroup = [&](const char* title, std::array<Field, 3>& fields, auto apply, bool digitsOnly,
                              float limit) {
        auto* box = new QGroupBox(QString::fromUtf8(title), &dialog);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 3; ++i) {
            Field& field = fields[static_cast<std::size_t>(i)];
            field.edit = new QLineEdit(TransformFieldText(*field.value), box);
            field.edit->setObjectName(field.editId);
            field.edit->setFixedWidth(72);
            // The validator filters typing, not setText, so a size read from the node as 12.5
            // still appears with its decimal point.
            if (digitsOnly)
                field.edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field.edit));
            grid->addWidget(new QLabel(QString::fromUtf8(field.label), box), i, 0);
            grid->addWidget(field.edit, i, 1);
            // The handlers copy these two pointers because the references local to addGroup are
            // gone by the time a click arrives.
            float* value = field.value;
            QLineEdit* edit = field.edit;
            // A click adds its delta to the stored value, not to the number in the edit. The limit
            // applies to the sum, so a rotation typed as 500 drops to 360 at the next click in
            // either direction.
            grid->addWidget(AttachSpin(*field.edit, field.spinId, -32767, 32767,
                                       [this, value, edit, apply, limit, redraw](int delta) {
                                           *value = std::clamp(*value + static_cast<float>(delta), -limit, limit);
                                           // The text must follow the clamped value, since
                                           // takeFields later reads it back into the field.
                                           edit->setText(TransformFieldText(*value));
                                           (this->*apply)();
                                           redraw(2);
                                       }),
                            i, 2);
            OnFocusLost(*field.edit, [this, &checking, takeFields, apply, redraw] {
                if (checking)
                    return;
                takeFields();
                (this->*apply)();
                redraw(2);
            });
        }
        groups->addWidget(box);
    };
    // Typed values have no limit; only the rotation spins stop at a whole turn.
    constexpr float NoLimit = 1.0e9f;
    addGroup("尺寸", sizes, &CObjectTransformDlg::ApplySize, true, NoLimit);
    addGroup("转角", turns, &CObjectTransformDlg::ApplyRotation, false, 360.0f);
    addGroup("位置", places, &CObjectTransformDlg::ApplyPosition, false, NoLimit);
    layout->addLayout(groups);
    OnFocusLost(*nameEdit, [this, nameEdit, &checking] {
        if (checking)
            return;
        // The new name goes to the node as soon as the edit loses focus, without waiting for OK.
        // Irrlicht copies the characters, so the temporary string may end with this statement.
        node.setName(nameEdit->text().toStdString().c_str());
    });

    auto* shadowBox = new QGroupBox(QStringLiteral("显示阴影类型"), &dialog);
    auto* shadowRow = new QHBoxLayout(shadowBox);
    auto* shadows = new QButtonGroup(&dialog);
    // The order matters: shadow kinds 1 and 2 sit at index kind - 1, and index 2 stands for no
    // shadow.
    const std::array<std::pair<const char*, const char*>, 3> radios = {
        {{"1093", "矩形"}, {"1094", "圆形"}, {"1095", "无阴影"}}};
    std::array<QRadioButton*, 3> radio{};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        radio[i] = new QRadioButton(QString::fromUtf8(radios[i].second), shadowBox);
        radio[i]->setObjectName(radios[i].first);
        shadows->addButton(radio[i]);
        shadowRow->addWidget(radio[i]);
    }
    // A shadow of another picture shows no choice.
    if (FindShadowNode(&node)) {
        // Presetting a radio with setChecked does not emit clicked, so opening the form neither
        // creates nor removes a shadow.
        const int kind = ShadowKindOfNode(&node);
        if (kind == 1 || kind == 2)
            radio[static_cast<std::size_t>(kind - 1)]->setChecked(true);
    } else {
        radio[2]->setChecked(true);
    }
    for (const int kind : {1, 2}) {
        QObject::connect(radio[static_cast<std::size_t>(kind - 1)], &QRadioButton::clicked, &dialog,
                         [this, radio, kind, redraw](bool checked) {
                             if (quvavr::GetNodeKind(&node) != NodeKindModel) {
                                 static_cast<void>(platform::ui::MessageBox(
                                     "当前物体类型不能生成阴影。", "软件提示", platform::ui::Buttons::Ok,
                                     platform::ui::Icon::Information));
                                 // Falls back to "no shadow" on screen. As setChecked emits no
                                 // clicked signal, the removal handler below does not run.
                                 radio[2]->setChecked(true);
                                 return;
                             }
                             if (!checked)
                                 return;
                             static_cast<void>(AttachShadowNode(&node, kind));
                             redraw(2);
                         });
    }
    QObject::connect(radio[2], &QRadioButton::clicked, &dialog, [this, redraw](bool checked) {
        if (!checked)
            return;
        // A node without a shadow skips the removal but still gets the redraw. The scene's extras
        // take the shadow out when the manager has them; otherwise the node detaches itself. The
        // pointer must not be used after either call, as the node may be destroyed.
        if (irr::scene::ISceneNode* shadow = FindShadowNode(&node)) {
            if (quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(node.getSceneManager()))
                extras->RemoveNode(shadow);
            else
                shadow->remove();
        }
        redraw(1);
    });
    layout->addWidget(shadowBox);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
    close->setObjectName("2");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return RunLibraryDialog(dialog);
}

}  // namespace lib3d

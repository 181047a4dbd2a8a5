/*
 * Runs the alignment dialog directly on the scene nodes, so each change shows at once. DoModal
 * first saves all positions, then ticking an axis or choosing another point moves the objects
 * through AlignAlong, while unticking an axis takes that one coordinate back from the saved
 * positions. Any result but Ok restores everything. Saved positions are matched to nodes by index,
 * so the node list must keep its order and length during the run.
 */
#include "lib3d/dialogs/CAlignDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Scene axis 0 x, 1 y, 2 z.
float& AxisComponent(vector3df& v, int axis)
{
    // The result refers into the vector itself, so callers can write the component as well as read
    // it.
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

// 0 minimum, 1 centre, 2 maximum of the box along the axis.
float AlignBoxValue(const irr::core::aabbox3df& box, int axis, int point)
{
    // Copies, because AxisComponent takes a vector it may change. A box from 2 to 6 along the axis
    // gives 2, 4 or 6 for the points 0, 1 and 2.
    vector3df low = box.MinEdge;
    vector3df high = box.MaxEdge;
    const float a = AxisComponent(low, axis);
    const float b = AxisComponent(high, axis);
    return point == 0 ? a : point == 1 ? (a + b) / 2.0f : b;
}

// Marks the parts of the room, which AlignAlong skips as moving objects. As the first node such a
// part still serves as the reference, so a cabinet can be aligned to a wall.
bool RoomStructure(const irr::scene::ISceneNode* node)
{
    const int kind = quvavr::GetNodeKind(node);
    return kind == NodeKindFloor || kind == NodeKindCeiling || kind == NodeKindWall;
}

// Every object after the first meets the first along the axis.
void AlignAlong(const NodeArray& nodes, int axis, int referencePoint, int movingPoint)
{
    // The box is measured in world space, so the absolute transform has to be current before
    // WorldBox reads it; the same holds for each node in the loop.
    nodes.front()->updateAbsolutePosition();
    const float reference = AlignBoxValue(WorldBox(*nodes.front()), axis, referencePoint);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        irr::scene::ISceneNode* node = nodes[i];
        if (RoomStructure(node))
            continue;
        node->updateAbsolutePosition();
        vector3df position = node->getPosition();
        // Shifts the node by the gap between the two points: with the reference at 5 and the
        // node's own point at 3, it moves by 2. Once they meet the gap is 0, so aligning again
        // changes nothing.
        AxisComponent(position, axis) += reference - AlignBoxValue(WorldBox(*node), axis, movingPoint);
        node->setPosition(position);
        node->updateAbsolutePosition();
    }
}

}  // namespace

CAlignDlg::CAlignDlg(const NodeArray& nodes, platform::win::WindowHandle view) : nodes(nodes), view(view) {}

std::string CAlignDlg::ReferenceName(const irr::scene::ISceneNode& node)
{
    const std::string info = quvavr::GetNodeText(&node, "Info");
    return info.empty() ? GetFileBaseName(node.getName()) : GetRecordValue(protocol::keys::PartsName, info);
}

platform::ui::ModalResult CAlignDlg::DoModal()
{
    // The code below takes nodes.front(), which needs at least one node; an empty list ends as
    // Cancel before a dialog is built.
    if (nodes.empty())
        return platform::ui::ModalResult::Cancel;
    // Filled before any handler is connected, since unticking and cancelling both depend on it.
    // Clearing first keeps positions of an earlier run from shifting the indexes.
    saved.clear();
    for (const irr::scene::ISceneNode* node : nodes)
        saved.push_back(node->getPosition());

    QDialog dialog;
    dialog.setObjectName("CAlignDlg");
    dialog.setWindowTitle(QStringLiteral("当前对齐选择"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);

    auto* nameRow = new QHBoxLayout;
    auto* name = new QLineEdit(QString::fromStdString(ReferenceName(*nodes.front())), &dialog);
    name->setObjectName("1090");
    name->setReadOnly(true);
    nameRow->addWidget(new QLabel(QStringLiteral("参考物体"), &dialog));
    nameRow->addWidget(name);
    layout->addLayout(nameRow);

    // The axis boxes in the order of the user's X, Y, Z: the scene's x, z and y.
    constexpr std::array<int, 3> SceneAxis = {0, 2, 1};
    const std::array<const char*, 3> axisIds = {"1087", "1088", "1089"};
    const std::array<const char*, 3> axisTexts = {"X位置", "Y位置", "Z位置"};
    std::array<QCheckBox*, 3> axes{};
    auto* axisRow = new QHBoxLayout;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        axes[i] = new QCheckBox(QString::fromUtf8(axisTexts[i]), &dialog);
        axes[i]->setObjectName(axisIds[i]);
        axisRow->addWidget(axes[i]);
    }
    layout->addLayout(axisRow);

    const std::array<const char*, 3> pointTexts = {"最小", "中心", "最大"};
    // Builds one box of three radios. Their ids in the group, 0 to 2, are the point numbers
    // AlignBoxValue expects, so checkedId can be passed on without translation.
    const auto addPoints = [&](const char* title, std::array<const char*, 3> ids) {
        auto* box = new QGroupBox(QString::fromUtf8(title), &dialog);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(pointTexts[static_cast<std::size_t>(i)]), box);
            radio->setObjectName(ids[static_cast<std::size_t>(i)]);
            group->addButton(radio, i);
            row->addWidget(radio);
        }
        // Gives checkedId a valid answer from the start. The toggle handlers are connected later,
        // so this default moves nothing.
        group->button(0)->setChecked(true);
        layout->addWidget(box);
        return group;
    };
    QButtonGroup* referencePoints = addPoints("参考对象", {"1091", "1092", "1093"});
    QButtonGroup* movingPoints = addPoints("移动对象", {"1094", "1095", "1096"});

    const auto redraw = [this] {
        RedrawView(view);
        RedrawView(view);
    };
    // Runs when a reference or moving point changes: each ticked axis is aligned anew with the
    // current points, the unticked ones are left alone.
    const auto alignTicked = [&] {
        for (std::size_t i = 0; i < axes.size(); ++i) {
            if (axes[i]->isChecked())
                AlignAlong(nodes, SceneAxis[i], referencePoints->checkedId(), movingPoints->checkedId());
        }
        redraw();
    };
    for (std::size_t i = 0; i < axes.size(); ++i) {
        // The index is captured by copy because the loop variable is gone by the time a box is
        // toggled.
        QObject::connect(axes[i], &QCheckBox::toggled, &dialog, [&, i](bool ticked) {
            const int axis = SceneAxis[i];
            if (ticked) {
                AlignAlong(nodes, axis, referencePoints->checkedId(), movingPoints->checkedId());
            } else {
                // Starts at 1 because the reference never moves. Only this axis goes back: an
                // object saved at (1, 0, 4) and now at (3, 0, 7) ends at (1, 0, 7) when x is
                // unticked.
                for (std::size_t n = 1; n < nodes.size() && n < saved.size(); ++n) {
                    vector3df position = nodes[n]->getPosition();
                    AxisComponent(position, axis) = AxisComponent(saved[n], axis);
                    nodes[n]->setPosition(position);
                    nodes[n]->updateAbsolutePosition();
                }
            }
            redraw();
        });
    }
    for (QButtonGroup* group : {referencePoints, movingPoints}) {
        QObject::connect(group, &QButtonGroup::idToggled, &dialog, [alignTicked](int, bool checked) {
            // A new choice toggles two radios, the old one off and the new one on; reacting only
            // to the latter aligns once.
            if (checked)
                alignTicked();
        });
    }

    const DialogButtonRow buttons = MakeDialogButtonRow(dialog, QStringLiteral("确定"));
    layout->addLayout(buttons.row);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    // Puts back all three coordinates whatever is ticked. After Ok there is nothing left to do, as
    // the nodes already stand where they were moved.
    if (result != platform::ui::ModalResult::Ok) {
        for (std::size_t n = 0; n < nodes.size() && n < saved.size(); ++n) {
            nodes[n]->setPosition(saved[n]);
            nodes[n]->updateAbsolutePosition();
        }
        saved.clear();
        redraw();
    }
    return result;
}

}  // namespace lib3d

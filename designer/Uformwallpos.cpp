// The object-to-wall distance window.
#include "designer/Uformwallpos.h"

#include "designer/FormParts.h"

#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"
#include "protocol/MovieNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace designer {

namespace {

// Keeps four distance edits in step with the selected object. A record text comes in through
// ShowPosition, is read into values_ and written from there to the spin boxes. An edit goes the
// other way: ApplySide puts it into values_, has it checked and hands it to SendDistance, which
// picks the 3D library or the plan editor by the view mode. FollowSelection asks the showing view
// for a new record.
constexpr int ViewMode3d = 3;

}  // namespace

TFormWallPos::TFormWallPos(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormWallPos"));
    setWindowTitle(QStringLiteral("离墙距离"));
    auto* layout = new QVBoxLayout(this);
    // A resizable window gets the window manager's resize strip along its foot, which reads as a
    // row cut off under the edits.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("数值"), this);
    auto* rows = new QGridLayout(group);
    // The order here fixes the side numbers: row 0 is side 1 (B), row 3 is side 4 (R), and Edits()
    // must return the boxes in the same order.
    static constexpr std::array<std::pair<const char*, const char*>, 4> Sides = {{
        {"EditBpos", "B: "},
        {"EditFpos", "F: "},
        {"EditLpos", "L:"},
        {"EditRpos", "R:"},
    }};
    std::array<QSpinBox*, 4> edits{};
    for (int i = 0; i < 4; ++i) {
        auto* edit = Named(new QSpinBox(group), Sides[static_cast<std::size_t>(i)].first);
        edit->setRange(-32767, 32767);
        edit->setGroupSeparatorShown(false);
        edit->setWrapping(false);
        edit->setValue(0);
        // valueChanged then comes from Enter, leaving the edit and the arrows, not from each key.
        edit->setKeyboardTracking(false);
        rows->addWidget(new QLabel(QString::fromUtf8(Sides[static_cast<std::size_t>(i)].second), group), i, 0);
        rows->addWidget(edit, i, 1);
        rows->addWidget(new QLabel(QStringLiteral("毫米 "), group), i, 2);
        connect(edit, &QSpinBox::valueChanged, this, [this, i] { ApplySide(i + 1); });
        edits[static_cast<std::size_t>(i)] = edit;
    }
    EditBpos = edits[0];
    EditFpos = edits[1];
    EditLpos = edits[2];
    EditRpos = edits[3];
    layout->addWidget(group);
}

void TFormWallPos::showEvent(QShowEvent* event)
{
    ReadWallPosRecord(values_, PositionText);
    ShowValues();
    QDialog::showEvent(event);
}

void TFormWallPos::ShowPosition(const std::string& text)
{
    PositionText = text;
    // show() leads to showEvent, which reads PositionText itself, so a hidden window needs no
    // second read here.
    if (!isVisible()) {
        show();
        return;
    }
    ReadWallPosRecord(values_, PositionText);
    ShowValues();
}

void TFormWallPos::FollowSelection()
{
    if (!isVisible() || askPending_)
        return;
    askPending_ = true;
    // Not inside the event that told of the change: the answer is an event of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the visibility test: if the window was closed meanwhile and the flag
            // stayed set, no later change could ask again.
            askPending_ = false;
            if (!isVisible())
                return;
            if (Host.ViewMode() != ViewMode3d)
                Host.SetVariable(protocol::movie::GetObjPos, "1");
            else if (Host.Send3dCommand)
                Host.Send3dCommand(protocol::CommandWallPositionReport, "");
        },
        Qt::QueuedConnection);
}

void TFormWallPos::ShowValues()
{
    const auto edits = Edits();
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the blocker setValue would emit valueChanged and ApplySide would send the shown
        // distance back as if the user had typed it.
        const QSignalBlocker quiet(edits[i]);
        edits[i]->setEnabled(values_.enabled[i]);
        // toInt gives 0 for text that is not a whole number, and the box clamps values beyond its
        // range.
        edits[i]->setValue(QString::fromStdString(values_.text[i]).toInt());
    }
}

void TFormWallPos::ApplySide(int side)
{
    // side runs from 1 to 4 and the arrays from 0, so side 3 uses index 2; the number is not
    // checked here.
    values_.text[static_cast<std::size_t>(side - 1)] = Edits()[static_cast<std::size_t>(side - 1)]->text().toStdString();
    const auto answer = ApplyWallPosSide(values_, side);
    if (!answer) {
        // A refused value ends here and nothing is sent.
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    ShowValues();
    SendDistance(side, values_.text[static_cast<std::size_t>(side - 1)]);
}

void TFormWallPos::SendDistance(int side, const std::string& text)
{
    // Side 3 with the text 250 gives "type=3&dis=250".
    const std::string command = "type=" + std::to_string(side) + "&dis=" + text;
    if (Host.ViewMode() == ViewMode3d) {
        if (Host.Send3dCommand)
            Host.Send3dCommand(protocol::CommandSetWallDistance, command);
    } else {
        Host.SetVariable(protocol::movie::SetObjPos, command);
    }
}

}  // namespace designer

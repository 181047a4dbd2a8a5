/*
 * Edits the lights of a scene while the scene stays in view. DoModal builds a LightSettingsForm
 * whose handlers act on the light of the current list row: input becomes millimetres and degrees
 * in the owner, then scene units and radians in the light's record, after which the scene light is
 * refreshed and usually the view redrawn. Selecting a row runs the other way, from record to
 * widgets. Edits take effect at once, so closing the window takes nothing back. The names and
 * starting index are read when the form is built and must be set before DoModal.
 */
#include "lib3d/dialogs/CLightSettingsDlg.h"

#include "lib3d/dialogs/CColorSwatch.h"
#include "lib3d/dialogs/CFlatButton.h"
#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/scene/models/LampGlow.h"
#include "lib3d/scene/models/LightNodes.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <ISceneManager.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace lib3d {

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;
constexpr float ChannelScale = 1.0f / 255.0f;

// Scales channels from 0..1 to 0..255 and cuts off the fraction, so 0.5 gives 127. The mask keeps
// a channel outside that range from spilling into its neighbours; it does not clamp.
std::uint32_t ColorRefOf(const irr::video::SColorf& colour)
{
    const auto channel = [](float value) { return static_cast<std::uint32_t>(static_cast<int>(value * 255.0f)) & 0xFF; };
    return channel(colour.r) | (channel(colour.g) << 8) | (channel(colour.b) << 16);
}

platform::ui::Rgb RgbOf(std::uint32_t colorRef)
{
    // Each cast keeps the low eight bits, so the shifts alone pick out red, green and blue.
    return {static_cast<std::uint8_t>(colorRef), static_cast<std::uint8_t>(colorRef >> 8),
            static_cast<std::uint8_t>(colorRef >> 16)};
}

// A picked colour has no alpha, so the caller supplies it.
irr::video::SColorf ColourOf(platform::ui::Rgb rgb, float alpha)
{
    return irr::video::SColorf(rgb.r * ChannelScale, rgb.g * ChannelScale, rgb.b * ChannelScale, alpha);
}

// Up to ten significant digits without trailing zeros: 2500.0 shows as 2500 and 12.5 as 12.5.
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

// Redraws the view whenever the dialog is moved.
class MoveRedraw : public QObject {
public:
    // The dialog is the parent and deletes this object, so the creator keeps no pointer to it.
    MoveRedraw(QDialog& dialog, platform::win::WindowHandle view) : QObject(&dialog), view(view)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            RedrawView(view);
        // The base class answers false, so the dialog still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    platform::win::WindowHandle view;
};

}  // namespace

// The widgets of one run and their handlers.
class LightSettingsForm {
public:
    LightSettingsForm(CLightSettingsDlg& owner, QDialog& dialog);

private:
    [[nodiscard]] SceneLight* Selected() const;
    void ShowSelected();
    void ShowFields();
    void EnableEdits(int type);
    bool TakeFields();
    void Apply(SceneLight& light);
    void Redraw();
    void MoveToHeight();
    void ChooseColour();
    void ChooseSwatchColour(CColorSwatch& swatch, irr::video::SColorf SLight::*field);
    void DeleteSelected();

    CLightSettingsDlg& owner;
    QDialog& dialog;
    QListWidget* list;
    QComboBox* type;
    CFlatButton* colour;
    CColorSwatch* back;
    CColorSwatch* highlight;
    QLineEdit* rangeEdit;
    QLineEdit* innerEdit;
    QLineEdit* outerEdit;
    QLineEdit* heightEdit;
    QCheckBox* shadow;
    QCheckBox* off;
    QCheckBox* outdoor;
    // Set while TakeFields checks the edits. The focus-lost handlers return at once when they see
    // it, so a focus change during the checks cannot start a second round.
    bool checking = false;
};

// Creates the widgets, fills the list, connects the handlers and only then picks the starting row,
// because ShowSelected needs the widgets and the row handler in place. The handlers capture this
// form, so it must live as long as the dialog runs.
LightSettingsForm::LightSettingsForm(CLightSettingsDlg& owner, QDialog& dialog) : owner(owner), dialog(dialog)
{
    auto* layout = new QHBoxLayout(&dialog);
    auto* listGroup = new QGroupBox(QStringLiteral("灯光列表"), &dialog);
    auto* listLayout = new QVBoxLayout(listGroup);
    list = new QListWidget(listGroup);
    list->setObjectName("1027");
    listLayout->addWidget(list);
    layout->addWidget(listGroup);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const auto label = [&](const char* text, int row, int column = 0) {
        grid->addWidget(new QLabel(QString::fromUtf8(text), &dialog), row, column);
    };
    const auto edit = [&](const char* id, int row) {
        auto* field = new QLineEdit(&dialog);
        field->setObjectName(id);
        grid->addWidget(field, row, 1);
        return field;
    };
    label("类型", 0);
    type = new QComboBox(&dialog);
    type->setObjectName("1009");
    type->addItems({QStringLiteral("点光源"), QStringLiteral("聚光灯"), QStringLiteral("平行灯")});
    grid->addWidget(type, 0, 1);
    colour = new CFlatButton(&dialog);
    colour->setObjectName("1010");
    colour->setMinimumSize(40, 24);
    grid->addWidget(colour, 0, 2);
    label("照射范围mm", 1);
    rangeEdit = edit("1024", 1);
    label("内照射角", 2);
    innerEdit = edit("1025", 2);
    label("外照射角", 3);
    outerEdit = edit("1026", 3);
    label("标  高mm", 4);
    heightEdit = edit("1031", 4);

    auto* backButton = new QPushButton(QStringLiteral("背面色"), &dialog);
    backButton->setObjectName("1033");
    back = new CColorSwatch(&dialog);
    back->setObjectName("1084");
    back->setMinimumSize(24, 20);
    auto* highlightButton = new QPushButton(QStringLiteral("高光色"), &dialog);
    highlightButton->setObjectName("1034");
    highlight = new CColorSwatch(&dialog);
    highlight->setObjectName("1085");
    highlight->setMinimumSize(24, 20);
    grid->addWidget(backButton, 5, 0);
    grid->addWidget(back, 5, 1);
    grid->addWidget(highlightButton, 6, 0);
    grid->addWidget(highlight, 6, 1);

    shadow = new QCheckBox(QStringLiteral("投射阴影"), &dialog);
    shadow->setObjectName("1070");
    off = new QCheckBox(QStringLiteral("关闭"), &dialog);
    off->setObjectName("1086");
    outdoor = new QCheckBox(QStringLiteral("室外光"), &dialog);
    outdoor->setObjectName("1071");
    // Hidden from the user, yet ShowSelected still sets it and its handler stays connected.
    outdoor->setVisible(false);
    grid->addWidget(shadow, 7, 0);
    grid->addWidget(off, 7, 1);
    grid->addWidget(outdoor, 7, 2);

    auto* remove = new QPushButton(QStringLiteral("删除光源"), &dialog);
    remove->setObjectName("1011");
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
    close->setObjectName("2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    grid->addLayout(buttons, 8, 0, 1, 3);

    // Row numbers index owner.dialogLights, so the names must be in the same order as those
    // lights.
    for (const std::string& name : owner.names)
        list->addItem(QString::fromStdString(name));

    // The spins: steps of the fields, each applied at once.
    grid->addWidget(AttachSpin(*rangeEdit, "1028", 0, 100, [this](int d) {
                        if (SceneLight* light = Selected()) {
                            this->owner.range += static_cast<float>(d);
                            ShowFields();
                            light->record.Radius = protocol::MmToScene(this->owner.range);
                            Apply(*light);
                            Redraw();
                            static_cast<void>(TakeFields());
                        }
                    }),
                    1, 2);
    grid->addWidget(AttachSpin(*innerEdit, "1029", 0, 100, [this](int d) {
                        if (SceneLight* light = Selected()) {
                            int& inner = this->owner.innerAngle;
                            // Keeps the inner angle at least one degree below the outer and not
                            // below 0: with outer 45 and inner 44, a step of +1 gives min(45, 44)
                            // = 44.
                            inner = std::max(std::min(inner + d, this->owner.outerAngle - 1), 0);
                            ShowFields();
                            light->record.Theta = CLightSettingsDlg::DegreesToRadians(inner);
                            Apply(*light);
                            Redraw();
                            static_cast<void>(TakeFields());
                        }
                    }),
                    2, 2);
    grid->addWidget(AttachSpin(*outerEdit, "1030", 0, 100, [this](int d) {
                        if (SceneLight* light = Selected()) {
                            int& outer = this->owner.outerAngle;
                            // The mirror rule for the outer angle: with inner 30 and outer 31, a
                            // step of -1 gives max(30, 31) = 31. The last limit keeps it at 1 or
                            // more.
                            outer = std::max(std::max(outer + d, this->owner.innerAngle + 1), 1);
                            ShowFields();
                            light->record.Phi = CLightSettingsDlg::DegreesToRadians(outer);
                            Apply(*light);
                            Redraw();
                            static_cast<void>(TakeFields());
                        }
                    }),
                    3, 2);
    grid->addWidget(AttachSpin(*heightEdit, "1032", -32767, 32767, [this](int d) {
                        if (Selected()) {
                            this->owner.height += static_cast<float>(d);
                            ShowFields();
                            // Height is not a value of its own in the record; it becomes part of
                            // the light's position, so the node has to be moved.
                            MoveToHeight();
                        }
                    }),
                    4, 2);

    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [this](int) { ShowSelected(); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex in
    // ShowSelected does not write the type back.
    QObject::connect(type, &QComboBox::activated, &dialog, [this](int index) {
        if (SceneLight* light = Selected()) {
            // Record types count from 1 and the list from 0: the second entry, index 1, is stored
            // as 2, the type EnableEdits gives the angle fields to.
            light->record.Type = index + 1;
            EnableEdits(light->record.Type);
            Apply(*light);
            Redraw();
        }
    });
    OnFocusLost(*rangeEdit, [this] {
        SceneLight* light = Selected();
        if (checking || !light)
            return;
        // The result can be ignored: a field that fails its check leaves the owner's previous
        // value, and the work goes on with that.
        static_cast<void>(TakeFields());
        light->record.Radius = protocol::MmToScene(this->owner.range);
        Apply(*light);
        Redraw();
    });
    OnFocusLost(*innerEdit, [this] {
        SceneLight* light = Selected();
        if (checking || !light)
            return;
        static_cast<void>(TakeFields());
        // The angle just edited gives way, not the other one: inner 60 with outer 45 becomes 44.
        if (this->owner.innerAngle >= this->owner.outerAngle)
            this->owner.innerAngle = this->owner.outerAngle - 1;
        ShowFields();
        light->record.Theta = CLightSettingsDlg::DegreesToRadians(this->owner.innerAngle);
        Apply(*light);
        Redraw();
    });
    OnFocusLost(*outerEdit, [this] {
        SceneLight* light = Selected();
        if (checking || !light)
            return;
        static_cast<void>(TakeFields());
        // Here the outer angle gives way: 20 with an inner angle of 30 becomes 31.
        if (this->owner.innerAngle >= this->owner.outerAngle)
            this->owner.outerAngle = this->owner.innerAngle + 1;
        ShowFields();
        light->record.Phi = CLightSettingsDlg::DegreesToRadians(this->owner.outerAngle);
        Apply(*light);
        Redraw();
    });
    OnFocusLost(*heightEdit, [this] {
        if (checking || !Selected())
            return;
        static_cast<void>(TakeFields());
        MoveToHeight();
    });
    QObject::connect(colour, &QPushButton::clicked, &dialog, [this] { ChooseColour(); });
    QObject::connect(backButton, &QPushButton::clicked, &dialog,
                     [this] { ChooseSwatchColour(*back, &SLight::AmbientColor); });
    QObject::connect(highlightButton, &QPushButton::clicked, &dialog,
                     [this] { ChooseSwatchColour(*highlight, &SLight::SpecularColor); });
    // Connected to clicked rather than toggled, so ShowSelected can tick the boxes for a newly
    // selected light without writing to its record.
    QObject::connect(shadow, &QCheckBox::clicked, &dialog, [this](bool ticked) {
        if (SceneLight* light = Selected()) {
            light->record.CastShadows = ticked ? 1 : 0;
            Apply(*light);
        }
    });
    QObject::connect(off, &QCheckBox::clicked, &dialog, [this](bool ticked) {
        if (SceneLight* light = Selected()) {
            light->record.Off = ticked ? 1 : 0;
            Apply(*light);
            // Switching a light on or off also concerns the glow of its lamp, which has its own
            // update besides the light's.
            UpdateLampGlow(*light);
            Redraw();
        }
    });
    QObject::connect(outdoor, &QCheckBox::clicked, &dialog, [this](bool ticked) {
        if (SceneLight* light = Selected()) {
            light->record.OutSide = ticked ? 1 : 0;
            Apply(*light);
        }
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [this] { DeleteSelected(); });
    QObject::connect(ok, &QPushButton::clicked, &dialog, [this] {
        // One field that fails its check keeps the dialog open; the fields that passed have
        // already been stored.
        if (TakeFields())
            this->dialog.accept();
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    new MoveRedraw(dialog, owner.view);  // owned by the dialog

    if (list->count() > 0) {
        // Brings a starting index out of range back into the list: 9 with three names selects row
        // 2.
        const int index = std::clamp(owner.selectedIndex, 0, list->count() - 1);
        // Setting the row that is already current emits no signal, so the fields are then filled
        // by a direct call.
        if (list->currentRow() == index)
            ShowSelected();
        else
            list->setCurrentRow(index);
    }
}

// Looks the light up afresh on each call and gives null when no row is current or the row has no
// light behind it. Callers test for null before they touch the record.
SceneLight* LightSettingsForm::Selected() const
{
    const int row = list->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= owner.dialogLights.size())
        return nullptr;
    return owner.lights.Find(owner.dialogLights[static_cast<std::size_t>(row)]);
}

// Loads the selected light into the widgets and the owner's values, marks its lamp in the scene
// and puts the marker on it. With no light selected it changes nothing.
void LightSettingsForm::ShowSelected()
{
    SceneLight* light = Selected();
    if (!light)
        return;
    const SLight& record = light->record;
    // A type outside 1 to 3 is shown as the nearest entry; the record keeps its value until the
    // user picks another.
    type->setCurrentIndex(std::clamp(record.Type - 1, 0, 2));
    const std::uint32_t diffuse = ColorRefOf(record.DiffuseColor);
    // These are the background slots for normal, hovered or pressed, and focused, so the button
    // shows the light's colour in any state.
    for (const int state : {2, 0, 4})
        colour->SetStateColor(state, diffuse, true);
    back->SetColor(ColorRefOf(record.AmbientColor));
    highlight->SetColor(ColorRefOf(record.SpecularColor));
    owner.range = protocol::SceneToMm(record.Radius);
    owner.innerAngle = CLightSettingsDlg::RadiansToDegrees(record.Theta);
    owner.outerAngle = CLightSettingsDlg::RadiansToDegrees(record.Phi);
    shadow->setChecked(record.CastShadows != 0);
    off->setChecked(record.Off != 0);
    outdoor->setChecked(record.OutSide != 0);

    irr::scene::ISceneNode* root = light->node->getSceneManager()->getRootSceneNode();
    // The lamps of the listed lights are deselected first and the current one selected after, so a
    // lamp shared by two lights ends up selected. A light directly under the root has no lamp to
    // mark.
    for (irr::scene::ILightSceneNode* listed : owner.dialogLights) {
        irr::scene::ISceneNode* lamp = listed ? listed->getParent() : nullptr;
        if (lamp && lamp != root)
            quvavr::SetNodeSelected(lamp, 0);
    }
    irr::scene::ISceneNode* lamp = light->node->getParent();
    if (lamp && lamp != root)
        quvavr::SetNodeSelected(lamp, 1);
    // Irrlicht keeps the absolute position from the last update, so it is refreshed before being
    // read. The refresh builds on the parent's transformation as it stands.
    light->node->updateAbsolutePosition();
    const irr::core::vector3df at = light->node->getAbsolutePosition();
    // The height shown is the world Y in millimetres, not the position relative to the lamp.
    owner.height = protocol::SceneToMm(at.Y);
    EnableEdits(record.Type);
    ShowFields();
    if (owner.marker) {
        owner.marker->setPosition(at);
        owner.marker->setVisible(true);
    }
    Redraw();
}

// Writes the owner's values over whatever the edits contain, the reverse of TakeFields; text not
// yet taken is lost.
void LightSettingsForm::ShowFields()
{
    rangeEdit->setText(Number(owner.range));
    innerEdit->setText(QString::number(owner.innerAngle));
    outerEdit->setText(QString::number(owner.outerAngle));
    heightEdit->setText(Number(owner.height));
}

// The cone angles can be edited only for type 2, the spotlight, and the range for types other than
// 3, the parallel light.
void LightSettingsForm::EnableEdits(int lightType)
{
    innerEdit->setEnabled(lightType == 2);
    outerEdit->setEnabled(lightType == 2);
    rangeEdit->setEnabled(lightType != 3);
}

// Checks the four edits one by one and stores those that pass, even when another fails; the answer
// is true only if they all passed. The inner angle may be 0 to 180 and the outer 1 to 180.
bool LightSettingsForm::TakeFields()
{
    checking = true;
    bool all = true;
    if (const std::optional<double> value = CheckRealField(*rangeEdit))
        owner.range = static_cast<float>(*value);
    else
        all = false;
    if (const std::optional<int> value = CheckIntField(*innerEdit, 0, 180))
        owner.innerAngle = *value;
    else
        all = false;
    if (const std::optional<int> value = CheckIntField(*outerEdit, 1, 180))
        owner.outerAngle = *value;
    else
        all = false;
    if (const std::optional<double> value = CheckRealField(*heightEdit, -100000.0, 100000.0))
        owner.height = static_cast<float>(*value);
    else
        all = false;
    checking = false;
    return all;
}

void LightSettingsForm::Apply(SceneLight& light)
{
    RefreshSceneLight(light);
}

void LightSettingsForm::Redraw()
{
    RedrawView(owner.view);
}

// Moves the light to the owner's height while keeping its world X and Z, then stores the new
// position in the node and the record.
void LightSettingsForm::MoveToHeight()
{
    SceneLight* light = Selected();
    if (!light)
        return;
    light->node->updateAbsolutePosition();
    const irr::core::vector3df at = light->node->getAbsolutePosition();
    const irr::core::vector3df target(at.X, protocol::MmToScene(owner.height), at.Z);
    if (owner.marker) {
        // The marker gets the world position, taken before the conversion into the lamp's space
        // below.
        owner.marker->setPosition(target);
        owner.marker->setVisible(true);
    }
    irr::core::vector3df position = target;
    irr::scene::ISceneNode* lamp = light->node->getParent();
    // A node's position is relative to its parent, so under a lamp the world target goes through
    // the inverse of the lamp's transformation. For an unturned, unscaled lamp at (10, 2, 0), the
    // target (10, 3, 0) becomes (0, 1, 0).
    if (lamp && lamp != light->node->getSceneManager()->getRootSceneNode()) {
        irr::core::matrix4 inverse = lamp->getAbsoluteTransformation();
        // Irrlicht's in-place inversion leaves a singular matrix as it is.
        static_cast<void>(inverse.makeInverse());
        inverse.transformVect(position);
    }
    light->node->setPosition(position);
    // The record holds the same parent-relative position as the node and is set before Apply, so
    // the refresh works with the new place.
    light->record.Position = position;
    Apply(*light);
    Redraw();
}

// One pick sets three colours: the diffuse and highlight colours take it as it is, and the back
// colour takes half of it. Colours chosen earlier through the two swatch buttons are replaced.
// Cancelling the chooser changes nothing.
void LightSettingsForm::ChooseColour()
{
    SceneLight* light = Selected();
    if (!light)
        return;
    platform::ui::ColorDialog chooser;
    chooser.Color = RgbOf(ColorRefOf(light->record.DiffuseColor));
    if (!chooser.Execute(platform::win::HandleOf(&dialog)))
        return;
    const platform::ui::Rgb rgb = chooser.Color;
    for (const int state : {2, 0, 4})
        colour->SetStateColor(state, rgb.ToColorRef(), true);
    // The diffuse alpha is carried over from the record, while the other two colours get 1.
    light->record.DiffuseColor = ColourOf(rgb, light->record.DiffuseColor.a);
    highlight->SetColor(rgb.ToColorRef());
    light->record.SpecularColor = ColourOf(rgb, 1.0f);
    // Integer halves, rounded down: 200, 100, 51 becomes 100, 50, 25.
    const platform::ui::Rgb half{static_cast<std::uint8_t>(rgb.r / 2), static_cast<std::uint8_t>(rgb.g / 2),
                                 static_cast<std::uint8_t>(rgb.b / 2)};
    back->SetColor(half.ToColorRef());
    light->record.AmbientColor = ColourOf(half, 1.0f);
    Apply(*light);
    Redraw();
}

// The member pointer names the record colour to change, so both swatch buttons share this code.
// The swatch must be the one showing that colour, since the chooser starts from it.
void LightSettingsForm::ChooseSwatchColour(CColorSwatch& swatch, irr::video::SColorf SLight::*field)
{
    SceneLight* light = Selected();
    if (!light)
        return;
    platform::ui::ColorDialog chooser;
    chooser.Color = RgbOf(swatch.Color());
    if (!chooser.Execute(platform::win::HandleOf(&dialog)))
        return;
    swatch.SetColor(chooser.Color.ToColorRef());
    light->record.*field = ColourOf(chooser.Color, 1.0f);
    Apply(*light);
    Redraw();
}

// Removes the selected light's node from the scene and its row from dialogLights and the list.
// Only the last remaining light asks for confirmation first.
void LightSettingsForm::DeleteSelected()
{
    const int row = list->currentRow();
    SceneLight* light = Selected();
    if (!light)
        return;
    if (owner.dialogLights.size() == 1
        && platform::ui::MessageBox("删除后场景中将没有光源，你确定要删除吗？", "软件提示", platform::ui::Buttons::YesNo,
                                    platform::ui::Icon::Information, platform::win::HandleOf(&dialog))
               != platform::ui::Answer::Yes)
        return;
    irr::scene::ILightSceneNode* node = light->node.get();
    // The light list still holds the node until the caller rebuilds it.
    if (quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(node->getSceneManager()))
        extras->RemoveNode(node);
    else
        node->remove();
    // The lights and the rows must shrink together at the same index, or later rows would point at
    // the wrong light.
    owner.dialogLights.erase(owner.dialogLights.begin() + row);
    // Taking an item out can make a neighbour current; with the signals blocked, that does not
    // load the neighbour into the fields.
    const QSignalBlocker quiet(list);
    // takeItem hands the item over to the caller, and the unique_ptr deletes it.
    const std::unique_ptr<QListWidgetItem> item(list->takeItem(row));
    // With no current row Selected gives null, so the edit handlers do nothing until the user
    // picks another light.
    list->setCurrentRow(-1);
    Redraw();
}

CLightSettingsDlg::CLightSettingsDlg(SceneLightList& lights, std::vector<irr::scene::ILightSceneNode*>& dialogLights,
                                     irr::scene::ISceneNode* marker, platform::win::WindowHandle view)
    : lights(lights), dialogLights(dialogLights), marker(marker), view(view)
{
}

// Cuts off the fraction instead of rounding: 0.5 radians is 28.65 degrees and gives 28.
int CLightSettingsDlg::RadiansToDegrees(float radians)
{
    return static_cast<int>(radians * DegreesPerRadian);
}

float CLightSettingsDlg::DegreesToRadians(int degrees)
{
    return static_cast<float>(degrees / DegreesPerRadian);
}

platform::ui::ModalResult CLightSettingsDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CLightSettingsDlg");
    dialog.setWindowTitle(QStringLiteral("灯光设置"));
    dialog.setFont(QFont("宋体", 10));
    // A named object rather than a temporary, because the handlers it connected use it throughout
    // the run below.
    const LightSettingsForm form(*this, dialog);
    return RunLibraryDialog(dialog);
}

}  // namespace lib3d

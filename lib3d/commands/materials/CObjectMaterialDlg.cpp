// The object material dialog: its controls, the showing of a slot and the handlers that write
// each change into the node's material.
#include "lib3d/commands/materials/CObjectMaterialDlg.h"
#include "lib3d/commands/materials/MaterialDialogView.h"
#include "lib3d/dialogs/PicturePreview.h"

#include "lib3d/commands/materials/MaterialDialogRules.h"
#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/materials/NodeTextureSize.h"
#include "lib3d/dialogs/CColorSwatch.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/fs/PathText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace lib3d {

namespace {

namespace ui = platform::ui;
using quvavr::SMaterial;

// Runs a modal editor for the material slots of one scene node. DoModal copies the node's
// materials into the document as snapshots, then Build creates the controls, connects them and
// shows the starting slot. From there ShowSlot moves a slot's values into the controls, and the
// handlers write changes straight into the live material while the dialog is open. The flag
// `showing` is raised while code fills the controls, so that the handlers guarded by it ignore
// those changes. The current slot number indexes the list row, material, snapshot, texture name
// and mesh buffer alike, so these have to stay in the same order.
std::uint32_t ToWindowsColour(irr::video::SColor colour)
{
    // Red goes into the lowest byte, as in a Windows COLORREF, and alpha is dropped. Red 255,
    // green 128, blue 0 becomes 0x000080FF.
    return colour.getRed() | (colour.getGreen() << 8) | (colour.getBlue() << 16);
}

}  // namespace

SMaterial* MaterialDialogView::Material()
{
    // Looked up anew on each call because the current slot changes while the dialog is open.
    // Callers have to expect null.
    return MaterialSlot(&node, owner.currentSlot);
}

SMaterial* MaterialDialogView::Snapshot()
{
    // A negative slot turns into a huge unsigned number here, so the single size test below
    // rejects it as well and the result is null.
    const auto slot = static_cast<std::size_t>(owner.currentSlot);
    return slot < document.editedMaterials.size() ? &document.editedMaterials[slot] : nullptr;
}

// Makes a text field with an optional label to its left. Each field made here shares one handler,
// so finishing any of them applies the values of the whole group. Qt sends editingFinished on
// Enter or loss of focus, not for each key and not for setText, so filling a field from code does
// not come back through ApplyEdits.
QLineEdit* MaterialDialogView::Edit(QDialog& d, const char* id, const char* label, int x, int y)
{
    if (label && *label)
        (new QLabel(Utf8(label), &d))->setGeometry(x, y, 80, 22);
    auto* edit = new QLineEdit(&d);
    edit->setObjectName(id);
    edit->setGeometry(x + 82, y, 70, 22);
    QObject::connect(edit, &QLineEdit::editingFinished, &d, [this] { ApplyEdits(); });
    return edit;
}

// Places the box without a handler; Build connects it afterwards with the action that suits it.
QCheckBox* MaterialDialogView::Check(QDialog& d, const char* id, const char* caption, int x, int y)
{
    auto* check = new QCheckBox(Utf8(caption), &d);
    check->setObjectName(id);
    check->setGeometry(x, y, 90, 22);
    return check;
}

QPushButton* MaterialDialogView::Button(QDialog& d, const char* id, const char* caption, int x, int y, int buttonWidth)
{
    auto* button = new QPushButton(Utf8(caption), &d);
    button->setObjectName(id);
    button->setGeometry(x, y, buttonWidth, 26);
    return button;
}

void MaterialDialogView::Build(QDialog& d)
{
    // Kept because the picture and colour pickers need this window as their owner.
    dialog = &d;
    d.setObjectName("CObjectMaterialDlg");
    d.setWindowTitle("物体材质");
    d.setFixedSize(640, 420);
    d.setFont(QFont("宋体", 10));

    auto* partName = new QLabel(&d);
    partName->setObjectName("1109");
    partName->setGeometry(10, 8, 200, 22);
    const std::string parts = quvavr::GetNodeText(&node, protocol::keys::PartsName);
    // Without a parts name in the node's text, the label falls back to the base name taken from
    // the node's own name.
    partName->setText(Utf8(parts.empty() ? GetFileBaseName(node.getName()) : parts));

    (new QLabel("材质列表", &d))->setGeometry(10, 32, 200, 20);
    list = new QListWidget(&d);
    list->setObjectName("1009");
    list->setGeometry(10, 54, 200, 170);
    (new QLabel("材质类型", &d))->setGeometry(10, 232, 80, 22);
    typeBox = new QComboBox(&d);
    typeBox->setObjectName("1010");
    typeBox->setGeometry(92, 232, 118, 24);
    // The order of these names matters: the position in the box is the index ChooseTypeBoxIndex
    // receives and the one TypeBoxOf hands back.
    for (const char* item : kMaterialTypeNames)
        typeBox->addItem(Utf8(item));
    preview = new PicturePreview(&d);
    preview->setObjectName("1038");
    preview->setGeometry(10, 262, 200, 150);
    preview->clicked = [this] { PickTexture(); };

    width = Edit(d, "1014", "横向尺寸mm", 222, 10);
    height = Edit(d, "1017", "纵向尺寸mm", 222, 38);
    offsetU = Edit(d, "1015", "位移", 222, 66);
    offsetV = Edit(d, "1016", "", 222, 94);
    rotation = Edit(d, "1023", "转角", 222, 122);
    reflection = Edit(d, "1018", "反射系数", 222, 150);
    transparency = Edit(d, "1019", "透 明 度", 222, 178);
    relief = Edit(d, "1022", "凹凸度", 222, 206);
    smoothness = Edit(d, "1025", "平滑", 222, 234);
    name = Edit(d, "1043", "材质名称", 222, 262);

    // Makes a colour button with its swatch and returns the swatch. The inner handler copies
    // `field` and `swatch` because it runs long after this helper's locals are gone.
    const auto swatchButton = [&](const char* id, const char* caption, const char* swatchId, int y, ColourField field) {
        QPushButton* button = Button(d, id, caption, 400, y, 70);
        auto* swatch = new CColorSwatch(&d);
        swatch->setObjectName(swatchId);
        swatch->setGeometry(476, y + 3, 40, 20);
        QObject::connect(button, &QPushButton::clicked, &d, [this, field, swatch] { ChooseColour(field, swatch); });
        return swatch;
    };
    diffuse = swatchButton("1012", "颜色", "1083", 10, ColourField::Diffuse);
    emissive = swatchButton("1013", "自发光", "1082", 40, ColourField::Emissive);
    ambient = swatchButton("1028", "环境光", "1084", 70, ColourField::Ambient);
    specular = swatchButton("1029", "高 光", "1085", 100, ColourField::Specular);

    showTexture = Check(d, "1021", "显示贴图", 400, 134);
    transparent = Check(d, "1020", "透明", 500, 134);
    brighten = Check(d, "1041", "加亮", 400, 158);
    castShadow = Check(d, "1069", "投射阴影", 500, 158);
    selfLit = Check(d, "1070", "自发光", 400, 182);
    hidden = Check(d, "1026", "隐藏", 500, 182);
    colourMix = Check(d, "1027", "混色", 400, 206);
    singleSided = Check(d, "1042", "单面", 500, 206);

    QPushButton* clear = Button(d, "1044", "清除贴图", 400, 236);
    QPushButton* flip = Button(d, "4", "法线反转", 490, 236);
    QPushButton* reset = Button(d, "5", "初始化", 400, 266);
    QPushButton* copy = Button(d, "3", "复 制", 490, 266);
    // Held in a member, unlike the buttons around it, because the copy handler enables it later.
    paste = Button(d, "1039", "粘 贴", 400, 296);
    QPushButton* split = Button(d, "1", "分解子物体", 400, 380, 100);
    QPushButton* done = Button(d, "2", "确定", 520, 380, 100);
    BuildSizeControls(d);

    // Each change goes into the node's material at once.
    const auto onTick = [&](QCheckBox* check, auto apply, bool redrawAfter) {
        // Qt sends toggled for setChecked from code too, hence the `showing` test in the handler:
        // without it, displaying a slot would write the values back and redraw along the way.
        // `apply` is captured by copy since the handler outlives Build.
        QObject::connect(check, &QCheckBox::toggled, &d, [this, apply, redrawAfter](bool on) {
            SMaterial* material = Material();
            if (showing || !material)
                return;
            apply(*material, on);
            if (redrawAfter)
                Redraw();
        });
    };
    onTick(showTexture, [](SMaterial& m, bool on) { m.ShowTexture = on; }, true);
    onTick(castShadow, [](SMaterial& m, bool on) { m.CastShadow = on; }, false);
    onTick(selfLit, [](SMaterial& m, bool on) { m.SelfIllumination = on; }, false);
    onTick(hidden, [](SMaterial& m, bool on) { m.Hidden = on; }, true);
    onTick(colourMix, [](SMaterial& m, bool on) { m.ColorMix = on; }, false);
    // A ticked single-sided box means that back faces are culled, so the value is passed on
    // without being inverted.
    onTick(singleSided, [](SMaterial& m, bool on) { m.BackfaceCulling = on; }, true);
    onTick(transparent, [this](SMaterial& m, bool on) {
        SwitchTransparent(m, on);
        // The transparency value can be edited only while the material is ticked as transparent;
        // ShowSlot and the type box handler keep to the same rule.
        transparency->setEnabled(on);
    }, true);
    onTick(brighten, [this](SMaterial& m, bool on) {
        SwitchBrighten(m, on);
        // Ticking enables the bake control; clearing the tick leaves it as it is.
        if (on)
            bake->setEnabled(true);
    }, true);

    QObject::connect(list, &QListWidget::currentRowChanged, &d, [this](int row) {
        // Qt reports row -1 when the list has no current item, and that must not become the
        // current slot.
        if (showing || row < 0)
            return;
        // The slot number has to change first, since ShowSlot and PlaceMarker both read it.
        owner.currentSlot = row;
        ShowSlot();
        PlaceMarker();
    });
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so this handler
    // does without a `showing` test.
    QObject::connect(typeBox, &QComboBox::activated, &d, [this](int index) {
        SMaterial* material = Material();
        if (!material)
            return;
        const TypeBoxChoice choice = ChooseTypeBoxIndex(*material, index);
        if (choice.needsTarga)
            static_cast<void>(ui::MessageBox("请先选择tga贴图。", "提示", ui::Buttons::Ok, ui::Icon::Information));
        // The choice has already been worked out on the material. Raising the flag keeps the tick
        // set below from running the transparent handler and switching the material a second time.
        showing = true;
        // An empty optional means that the chosen type has no say about transparency, and the tick
        // stays as it was.
        if (choice.transparent)
            transparent->setChecked(*choice.transparent);
        if (choice.bakeEnabled)
            bake->setEnabled(true);
        transparency->setEnabled(transparent->isChecked());
        smoothness->setText(Number(material->Shininess));
        transparency->setText(Number(material->DiffuseColor.getAlpha()));
        showing = false;
        Redraw();
    });
    QObject::connect(clear, &QPushButton::clicked, &d, [this] {
        if (SMaterial* material = Material()) {
            // The kept name is cleared along with the texture, so that the list does not go on
            // naming a picture the slot no longer has.
            if (static_cast<std::size_t>(owner.currentSlot) < document.editedTextureNames.size())
                document.editedTextureNames[static_cast<std::size_t>(owner.currentSlot)].clear();
            material->Texture1 = nullptr;
            preview->Show(PlaceholderPicture());
            Redraw();
        }
    });
    QObject::connect(flip, &QPushButton::clicked, &d, [this] {
        irr::scene::IMesh* mesh = NodeMesh(&node);
        if (mesh && static_cast<irr::u32>(owner.currentSlot) < mesh->getMeshBufferCount()) {
            // This changes the geometry, not the material, which is why the slot is checked
            // against the number of mesh buffers.
            FlipBufferFaces(*mesh->getMeshBuffer(static_cast<irr::u32>(owner.currentSlot)));
            Redraw();
        }
    });
    QObject::connect(reset, &QPushButton::clicked, &d, [this] {
        irr::scene::IMesh* mesh = NodeMesh(&node);
        SMaterial* material = Material();
        if (!mesh || !material || static_cast<irr::u32>(owner.currentSlot) >= mesh->getMeshBufferCount())
            return;
        irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(static_cast<irr::u32>(owner.currentSlot));
        // The buffer gets box-mapped coordinates and the scale returns to 1, so earlier stretching
        // of the texture in this slot is dropped.
        BoxMapBufferUVs(buffer);
        material->TextureScaleU = material->TextureScaleV = 1.0f;
        // The VemoNum text belongs to the whole node, and resetting the first slot is what clears
        // it; the other slots leave it alone.
        if (owner.currentSlot == 0 && !quvavr::GetNodeText(&node, "VemoNum").empty())
            quvavr::SetNodeText(&node, "VemoNum", "");
        // Measured in the node's own axes with its scale applied. Its rotation plays no part.
        const irr::core::vector3df size = buffer.getBoundingBox().getExtent() * node.getScale();
        double w = protocol::SceneToMm<double>(size.X);
        double h = protocol::SceneToMm<double>(size.Z);
        // Picks the two sides that describe the visible face, starting from X by Z as for
        // something lying flat. A panel of X 10, Y 28, Z 2 is thin in Z, so it becomes X by Y. One
        // of X 2, Y 28, Z 10 is thin in X and becomes Z by Y. A slab of 40, 1, 30 fails both
        // tests, as neither 30 nor 40 is within half of 1, and keeps X by Z.
        if (size.Z <= size.X && size.Z <= size.Y / 2) {
            h = protocol::SceneToMm<double>(size.Y);
        } else if (size.X <= size.Z && size.X <= size.Y / 2) {
            w = protocol::SceneToMm<double>(size.Z);
            h = protocol::SceneToMm<double>(size.Y);
        }
        material->TextureOffsetU = material->TextureOffsetV = 0.0f;
        material->TextureRotation = 0.0f;
        SetSizeTexts(std::round(w), std::round(h));
        showing = true;
        offsetU->setText("0");
        offsetV->setText("0");
        rotation->setText("0");
        showing = false;
        Redraw();
    });
    QObject::connect(copy, &QPushButton::clicked, &d, [this] {
        if (const SMaterial* material = Material()) {
            // The copy lives in the document and not in the dialog, so it can be pasted after this
            // dialog has closed, also onto another node.
            document.copiedMaterial = *material;
            document.copiedTextureSize = {width->text().toFloat(), height->text().toFloat()};
            paste->setEnabled(true);
        }
    });
    QObject::connect(paste, &QPushButton::clicked, &d, [this] {
        SMaterial* material = Material();
        if (!material || !document.copiedMaterial)
            return;
        const ui::Answer answer = ui::MessageBox("是否连贴图信息一起粘贴?", "操作提示：", ui::Buttons::YesNoCancel,
                                                 ui::Icon::Question);
        if (answer == ui::Answer::Cancel)
            return;
        // Yes pastes the texture information too, No leaves it out, and Cancel has already
        // returned without a change.
        PasteMaterial(*material, *document.copiedMaterial, answer == ui::Answer::Yes);
        if (answer == ui::Answer::Yes) {
            // The snapshot follows the pasted material because ShowSlot takes the transparent tick
            // from it; an old snapshot would show the state from before the paste.
            if (SMaterial* snapshot = Snapshot())
                *snapshot = *material;
            const auto [w, h] = document.copiedTextureSize;
            // The copied size is applied to this node's own mesh, since the same size in
            // millimetres needs a different texture scale on another shape.
            FitTextureToBitmap(&node, static_cast<irr::u32>(owner.currentSlot), w, h, 0, 0, document.sceneMode);
        }
        ShowSlot();
        // Has to come after ShowSlot, which fills the size fields with the size measured on the
        // node; this puts the copied numbers back.
        if (answer == ui::Answer::Yes)
            SetSizeTexts(document.copiedTextureSize.first, document.copiedTextureSize.second);
        Redraw();
    });
    QObject::connect(split, &QPushButton::clicked, &d, [this, &d] {
        // The dialog does not split anything itself. It leaves this flag for the caller and
        // closes.
        owner.SplitRequested = true;
        d.accept();
    });
    // Closing with reject loses nothing, as the changes are already in the node's material. Accept
    // is used for the split request.
    QObject::connect(done, &QPushButton::clicked, &d, &QDialog::reject);

    // Opening: the slots listed, their texture names kept, the current one shown.
    const auto materials = quvavr::NodeMaterials(&node);
    showing = true;
    showTexture->setChecked(true);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        list->addItem(QString("%1 %2").arg(i).arg(Utf8(materials[i].MaterialName)));
        // The names are appended in slot order to the list DoModal has just emptied, so that
        // position i belongs to slot i.
        document.editedTextureNames.push_back(TextureName(materials[i].Texture1));
    }
    showing = false;
    paste->setEnabled(document.copiedMaterial.has_value());
    if (!materials.empty()) {
        // Selecting the row would run the row handler and with it the marker. The flag holds that
        // back, and the slot is then shown by a direct call.
        showing = true;
        list->setCurrentRow(owner.currentSlot);
        showing = false;
        ShowSlot();
        // With a single slot there is nothing to tell apart, so the marker is not placed.
        if (materials.size() > 1)
            PlaceMarker();
    }
}

// Copies the current slot into the controls and changes nothing in the material. Without a
// material for the slot the controls keep their earlier contents.
void MaterialDialogView::ShowSlot()
{
    SMaterial* material = Material();
    const SMaterial* snapshot = Snapshot();
    if (!material)
        return;
    showing = true;
    const std::string picture = TextureName(material->Texture1);
    if (picture.empty())
        preview->Show(PlaceholderPicture());
    else
        ShowPicture(picture);
    // The size is asked from the node for this slot, not read from a stored number, so the fields
    // reflect the present mapping.
    const auto [w, h] = GetNodeTextureSize(&node, static_cast<irr::u32>(owner.currentSlot));
    SetSizeTexts(w, h);
    reflection->setText(Number(material->Reflection));
    transparency->setText(Number(material->DiffuseColor.getAlpha()));
    relief->setText(Number(material->Bumpiness));
    // Offsets are kept in scene units and shown in millimetres; ApplyEdits converts them back.
    offsetU->setText(Number(protocol::SceneToMm<double>(material->TextureOffsetU)));
    offsetV->setText(Number(protocol::SceneToMm<double>(material->TextureOffsetV)));
    rotation->setText(Number(material->TextureRotation));
    smoothness->setText(Number(material->Shininess));
    name->setText(Utf8(material->MaterialName));
    // The tick comes from the snapshot when there is one, while the other boxes show the live
    // material.
    transparent->setChecked(quvavr::IsTransparentMaterialType((snapshot ? *snapshot : *material).MaterialType));
    transparency->setEnabled(transparent->isChecked());
    diffuse->SetColor(ToWindowsColour(material->DiffuseColor));
    emissive->SetColor(ToWindowsColour(material->EmissiveColor));
    ambient->SetColor(ToWindowsColour(material->AmbientColor));
    specular->SetColor(ToWindowsColour(material->SpecularColor));
    castShadow->setChecked(material->CastShadow);
    selfLit->setChecked(material->SelfIllumination);
    hidden->setChecked(material->Hidden);
    colourMix->setChecked(material->ColorMix);
    singleSided->setChecked(material->BackfaceCulling);
    showTexture->setChecked(material->ShowTexture);
    ShowSizeControls(*material);
    const TypeBoxState state = TypeBoxOf(*material);
    typeBox->setCurrentIndex(state.index);
    brighten->setChecked(state.brightenTicked);
    // This is a plain flag and not a counter. A caller that still needs it raised after ShowSlot
    // has to raise it again.
    showing = false;
}

void MaterialDialogView::ShowPicture(const std::string& path)
{
    // A picture that cannot be loaded gives a null image, and the placeholder is shown instead.
    const QImage picture = LoadPreviewPicture(path, driver);
    preview->Show(picture.isNull() ? PlaceholderPicture() : picture);
}

// Lays the marker cube over the part that the current slot covers. Without a marker, a mesh or a
// matching buffer, the marker stays as it was.
void MaterialDialogView::PlaceMarker()
{
    irr::scene::ISceneNode* marker = document.markerCube;
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!marker || !mesh || static_cast<irr::u32>(owner.currentSlot) >= mesh->getMeshBufferCount())
        return;
    irr::core::aabbox3df box = mesh->getMeshBuffer(static_cast<irr::u32>(owner.currentSlot))->getBoundingBox();
    // Irrlicht's repair swaps edges that are the wrong way round, so the extent taken below is not
    // negative.
    box.repair();
    if (quvavr::GetNodeFlip(&node) != 0) {
        // Mirroring in X negates both edges and swaps their roles, so the old minimum is saved
        // before it is overwritten. X from -2 to 5 becomes -5 to 2.
        const float low = box.MinEdge.X;
        box.MinEdge.X = -box.MaxEdge.X;
        box.MaxEdge.X = -low;
    }
    const irr::core::vector3df size = box.getExtent();
    // Irrlicht caches the absolute transformation, so it is brought up to date before the corners
    // are passed through it.
    node.updateAbsolutePosition();
    irr::core::vector3df low = box.MinEdge;
    irr::core::vector3df high = box.MaxEdge;
    node.getAbsoluteTransformation().transformVect(low);
    node.getAbsoluteTransformation().transformVect(high);
    // After a rotation either corner may be the lower one on an axis, so the box is rebuilt from
    // both points. Its centre is still the transformed centre of the part, and that is all it is
    // used for.
    irr::core::aabbox3df world(low);
    world.addInternalPoint(high);
    marker->setRotation({0, 0, 0});
    marker->setScale({1, 1, 1});
    marker->setPosition(world.getCenter());
    // The size comes from the part's own box and not from the world box, because the node's
    // rotation is applied separately on the next line. Using the world box would count the
    // rotation twice.
    marker->setScale(size * node.getScale());
    marker->setRotation(node.getRotation());
    marker->setVisible(true);
    Redraw();
}

void MaterialDialogView::ApplySize()
{
    const float w = width->text().toFloat();
    const float h = height->text().toFloat();
    // Qt's toFloat gives 0 for empty or unreadable text, so such a field leaves the mapping as it
    // was instead of collapsing it.
    if (w != 0.0f && h != 0.0f)
        FitTextureToBitmap(&node, static_cast<irr::u32>(owner.currentSlot), w, h, 0, 0, document.sceneMode);
}

// Writes the text fields of the current slot into the material together, whichever field was
// finished.
void MaterialDialogView::ApplyEdits()
{
    SMaterial* material = Material();
    SMaterial* snapshot = Snapshot();
    if (showing || !material)
        return;
    const auto clamped = [](QLineEdit* edit, double low, double high) {
        // Unreadable text counts as 0 before the limits apply. In a field limited to 0 to 255, 300
        // becomes 255 and -5 becomes 0.
        return std::clamp(edit->text().toDouble(), low, high);
    };
    material->Reflection = static_cast<float>(clamped(reflection, 0, 255));
    // The number is the alpha of the diffuse colour as it stands, from 0 to 255, and not a
    // percentage.
    material->DiffuseColor.setAlpha(static_cast<irr::u32>(clamped(transparency, 0, 255)));
    material->TextureOffsetU = static_cast<float>(protocol::MmToScene(offsetU->text().toDouble()));
    material->TextureOffsetV = static_cast<float>(protocol::MmToScene(offsetV->text().toDouble()));
    material->TextureRotation = static_cast<float>(clamped(rotation, -360, 360));
    material->Shininess = static_cast<float>(clamped(smoothness, 0, 255));
    // The relief is kept as a value; the picture cached for other slots is never touched.
    material->Bumpiness = static_cast<float>(clamped(relief, -100, 100));
    material->SelfIlluminationLevel = static_cast<float>(clamped(selfLevel, 0, 100));
    // The limit counts Qt's UTF-16 units. The UTF-8 text stored from them can be longer than 127
    // bytes.
    material->MaterialName = name->text().left(127).toStdString();
    if (snapshot) {
        // Reflection and alpha are the two values that are carried over to the snapshot here; the
        // other edits stay in the live material.
        snapshot->Reflection = material->Reflection;
        snapshot->DiffuseColor.setAlpha(material->DiffuseColor.getAlpha());
    }
    lockedWidth = width->text().toDouble();
    lockedHeight = height->text().toDouble();
    ApplySize();
    Redraw();
}

void MaterialDialogView::PickTexture()
{
    SMaterial* material = Material();
    if (!material || !driver)
        return;
    ui::OpenPictureDialog picker;
    picker.DefaultExt = "jpg";
    picker.FileName = TextureName(material->Texture1);
    picker.Filter = "图像文件|*.jpg;*.jif;*.jpeg;*.gif;*.bmp;*.dib;*.png|TGA (*.tga)|*.tga";
    if (!picker.Execute(static_cast<ui::WindowHandle>(dialog->winId())))
        return;
    const std::string path = picker.FileName;
    // Loaded before anything is changed, so a file that fails to load leaves the material, the
    // preview and the kept name as they were.
    irr::video::ITexture* texture = LoadTextureFile(*driver, path);
    if (!texture) {
        static_cast<void>(ui::MessageBox("文件格式不兼容。", "提示", ui::Buttons::Ok, ui::Icon::Information));
        return;
    }
    ShowPicture(path);
    if (static_cast<std::size_t>(owner.currentSlot) < document.editedTextureNames.size())
        document.editedTextureNames[static_cast<std::size_t>(owner.currentSlot)] = path;
    // A TGA picture also changes the material type: types 3 and 5 each get a value of their own
    // and the rest share a third. Other formats leave the type alone.
    if (platform::fs::HasExtension(path, ".tga")) {
        const auto type = static_cast<std::uint32_t>(material->MaterialType);
        material->MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(
            type == 3 ? 0x9FFFFFFFu : type == 5 ? 0xAFFFFFFFu : 0xDFFFFFFFu);
    }
    material->Texture1 = texture;
    // The picture's pixel size is the starting size in the fields, which ApplySize reads further
    // down. A picture of 512 by 256 pixels starts out as 512 by 256 mm.
    SetSizeTexts(texture->getOriginalSize().Width, texture->getOriginalSize().Height);
    showing = true;
    const TypeBoxState state = TypeBoxOf(*material);
    typeBox->setCurrentIndex(state.index);
    if (state.bakeEnabled)
        bake->setEnabled(true);
    showTexture->setChecked(true);
    showing = false;
    ApplySize();
    Redraw();
}

void MaterialDialogView::ChooseColour(ColourField field, CColorSwatch* swatch)
{
    SMaterial* material = Material();
    SMaterial* snapshot = Snapshot();
    // The colour is applied to the snapshot and the live material together, so both have to exist
    // before the picker opens.
    if (!material || !snapshot)
        return;
    ui::ColorDialog picker;
    picker.Color = ui::Rgb::FromColorRef(swatch->Color());
    if (!picker.Execute(static_cast<ui::WindowHandle>(dialog->winId())))
        return;
    const std::uint32_t colour = picker.Color.ToColorRef();
    ApplyDialogColour(*snapshot, *material, field, colour);
    swatch->SetColor(colour);
    if (field == ColourField::Diffuse) {
        // Choosing a diffuse colour can alter these two as well, so their swatches are read again
        // from the material.
        emissive->SetColor(ToWindowsColour(material->EmissiveColor));
        ambient->SetColor(ToWindowsColour(material->AmbientColor));
    }
    Redraw();
}

CObjectMaterialDlg::CObjectMaterialDlg(SceneDocument& document, irr::scene::ISceneNode& node, int slot,
                                       std::function<void()> redraw, irr::video::IVideoDriver* driver)
    : currentSlot(slot), document(document), node(node), redraw(std::move(redraw)), driver(driver)
{
}

ui::ModalResult CObjectMaterialDlg::DoModal()
{
    const auto materials = quvavr::NodeMaterials(&node);
    // These are full copies, so edits to the live materials do not reach the snapshots unless a
    // handler copies them over.
    document.editedMaterials.assign(materials.begin(), materials.end());
    // Build appends to this list, so leftovers from an earlier dialog would shift the names
    // against the slots.
    document.editedTextureNames.clear();
    // Reset on each run, so that a split asked for in an earlier run is not taken for a new one.
    SplitRequested = false;
    QDialog dialog;
    // The handlers connected in Build hold a pointer to this view, so it has to live until the
    // dialog has finished running.
    MaterialDialogView view(document, node, *this, redraw, driver);
    view.Build(dialog);
    return RunLibraryDialog(dialog);
}

}  // namespace lib3d

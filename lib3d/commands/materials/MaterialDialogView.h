// The widgets and handlers of one run of the object material dialog (CObjectMaterialDlg).
// Controls are named by their template ids (objectName).
#pragma once

#include "lib3d/commands/materials/CObjectMaterialDlg.h"
#include "lib3d/commands/materials/MaterialDialogRules.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lib3d {

class CColorSwatch;
class PicturePreview;

class MaterialDialogView {
public:
    MaterialDialogView(SceneDocument& document, irr::scene::ISceneNode& node, CObjectMaterialDlg& owner,
                       std::function<void()>& redraw, irr::video::IVideoDriver* driver)
        : document(document), node(node), owner(owner), redraw(redraw), driver(driver)
    {
    }

    void Build(QDialog& dialog);

private:
    static QString Utf8(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    static QString Number(double value) { return QString::number(value, 'g', 7); }
    quvavr::SMaterial* Material();
    quvavr::SMaterial* Snapshot();
    void Redraw()
    {
        if (redraw)
            redraw();
    }
    QLineEdit* Edit(QDialog& dialog, const char* id, const char* label, int x, int y);
    QCheckBox* Check(QDialog& dialog, const char* id, const char* caption, int x, int y);
    QPushButton* Button(QDialog& dialog, const char* id, const char* caption, int x, int y, int width = 80);
    void ShowSlot();
    void ShowPicture(const std::string& path);
    void PlaceMarker();
    void ApplySize();
    void ApplyEdits();
    void PickTexture();
    void ChooseColour(ColourField field, CColorSwatch* swatch);

    // The up-down buddies, the self-illumination level, the original size, the aspect lock and
    // the baked picture (MaterialDialogSizes.cpp).
    void BuildSizeControls(QDialog& dialog);
    void ShowSizeControls(const quvavr::SMaterial& material);
    // Writes the texture size into its edits; the aspect lock takes its ratio from these.
    void SetSizeTexts(double width, double height);
    void KeepAspect(bool widthChanged);
    void PickBakedTexture();

    SceneDocument& document;
    irr::scene::ISceneNode& node;
    CObjectMaterialDlg& owner;
    std::function<void()>& redraw;
    irr::video::IVideoDriver* driver;
    QDialog* dialog = nullptr;
    QListWidget* list = nullptr;
    QComboBox* typeBox = nullptr;
    PicturePreview* preview = nullptr;
    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
    QLineEdit* reflection = nullptr;
    QLineEdit* transparency = nullptr;
    QLineEdit* relief = nullptr;
    QLineEdit* offsetU = nullptr;
    QLineEdit* offsetV = nullptr;
    QLineEdit* rotation = nullptr;
    QLineEdit* selfLevel = nullptr;
    QLineEdit* smoothness = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* originalWidth = nullptr;
    QLineEdit* originalHeight = nullptr;
    QCheckBox* showTexture = nullptr;
    QCheckBox* transparent = nullptr;
    QCheckBox* brighten = nullptr;
    QCheckBox* castShadow = nullptr;
    QCheckBox* selfLit = nullptr;
    QCheckBox* hidden = nullptr;
    QCheckBox* colourMix = nullptr;
    QCheckBox* singleSided = nullptr;
    QCheckBox* originalSize = nullptr;
    QCheckBox* aspectLock = nullptr;
    QPushButton* paste = nullptr;
    QPushButton* bake = nullptr;
    CColorSwatch* diffuse = nullptr;
    CColorSwatch* emissive = nullptr;
    CColorSwatch* ambient = nullptr;
    CColorSwatch* specular = nullptr;
    // The texture size as last written or finished: the aspect lock's ratio, so that typing a
    // number digit by digit never compounds its rounding.
    double lockedWidth = 0.0;
    double lockedHeight = 0.0;
    bool showing = false;  // the controls are being filled: their signals change nothing
};

}  // namespace lib3d

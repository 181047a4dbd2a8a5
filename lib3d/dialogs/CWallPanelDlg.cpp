/*
 * Lets the user choose wall panel and waist line templates by clicking pictures, and enter five
 * whole numbers. A click picks a ".jpg", but what is stored is the ".xml" template beside it; the
 * picture itself is only displayed. File choices and check boxes write to the object's fields as
 * they happen, so cancelling does not take them back, while the numbers are collected separately
 * and stored only on OK. All three pictures are read through the one `preview` object, which
 * therefore holds just the latest picture loaded.
 */
#include "lib3d/dialogs/CWallPanelDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/dialogs/PicturePreview.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace lib3d {

namespace {

constexpr int PictureWidth = 150;
constexpr int PictureHeight = 120;

// Where the file dialog starts when the field has no file yet, and which files it offers.
struct PictureChoice {
    const char* startPath;  // under the program folder
    const char* filter;
};
constexpr PictureChoice ModelChoice{"\\定制产品\\护墙板\\models\\*.jpg", "墙板模型文件|*.jpg|"};
constexpr PictureChoice SectionChoice{"\\定制产品\\护墙板\\sects\\*.jpg", "腰线截面文件|*.jpg|"};

// The group box owns the new picture as its Qt parent, but the caller still has to add it to the
// group's layout.
PicturePreview* AddPicture(QGroupBox& group, const char* id)
{
    auto* picture = new PicturePreview(&group);
    picture->setObjectName(id);
    picture->setFixedSize(PictureWidth, PictureHeight);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

// The template beside a chosen ".jpg" picture: the lower-cased path with ".xml" for its
// extension; nothing when the user cancels or no such template exists.
std::optional<std::string> ChooseTemplate(const std::string& current, const PictureChoice& choice,
                                          std::string& picture)
{
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "jpg";
    // `current` is the stored template path, so a second choice starts from the present one; only
    // an empty field falls back to the start path under the program folder.
    dialog.FileName = current.empty() ? platform::fs::ProgramPath(choice.startPath) : current;
    dialog.Filter = choice.filter;
    if (!dialog.Execute())
        return std::nullopt;
    if (!platform::fs::HasExtension(dialog.FileName, ".jpg"))
        return std::nullopt;
    // Choosing D:\Sects\Line1.jpg, for example, gives d:\sects\line1.xml.
    const std::string file = LowerAscii(platform::fs::RemoveExtension(dialog.FileName)) + ".xml";
    if (!platform::fs::Exists(file))
        return std::nullopt;
    // Set only once the template is known to exist, and with the path as chosen, not lower-cased.
    // On every earlier return the caller's string is untouched.
    picture = dialog.FileName;
    return file;
}

}  // namespace

platform::ui::ModalResult CWallPanelDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CWallPanelDlg");
    dialog.setWindowTitle(QStringLiteral("护墙板设置"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    auto* pictures = new QHBoxLayout;
    layout->addLayout(pictures);

    auto* lowerGroup = new QGroupBox(QStringLiteral("下墙板"), &dialog);
    auto* lowerLayout = new QVBoxLayout(lowerGroup);
    PicturePreview* lower = AddPicture(*lowerGroup, "1119");
    lowerLayout->addWidget(lower);
    auto* singleBox = new QCheckBox(QStringLiteral("单个"), lowerGroup);
    singleBox->setObjectName("1121");
    lowerLayout->addWidget(singleBox);
    pictures->addWidget(lowerGroup);

    auto* upperGroup = new QGroupBox(QStringLiteral("上墙板"), &dialog);
    auto* upperLayout = new QVBoxLayout(upperGroup);
    PicturePreview* upper = AddPicture(*upperGroup, "1039");
    upperLayout->addWidget(upper);
    auto* upperBox = new QCheckBox(QStringLiteral("上墙板"), upperGroup);
    upperBox->setObjectName("1116");
    upperLayout->addWidget(upperBox);
    pictures->addWidget(upperGroup);

    auto* waistGroup = new QGroupBox(QStringLiteral("腰线"), &dialog);
    auto* waistLayout = new QVBoxLayout(waistGroup);
    PicturePreview* waist = AddPicture(*waistGroup, "1040");
    waistLayout->addWidget(waist);
    auto* waistBox = new QCheckBox(QStringLiteral("腰线"), waistGroup);
    waistBox->setObjectName("1115");
    waistLayout->addWidget(waistBox);
    pictures->addWidget(waistGroup);

    struct Field {
        const char* id;
        const char* caption;
        int* value;
    };
    // The edits, the check on OK and the final store all use this order. Index 1, the panel
    // thickness, is also addressed directly below, so moving entries means changing that line too.
    const std::array<Field, 5> fields = {{{"1114", "高度", &height},
                                          {"1113", "墙板厚度", &panelThickness},
                                          {"1112", "单元宽度", &unitWidth},
                                          {"1117", "腰线高度", &waistLineHeight},
                                          {"1118", "腰线厚度", &waistLineThickness}}};
    auto* grid = new QGridLayout;
    std::array<QLineEdit*, 5> edits{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        edits[i] = new QLineEdit(QString::number(*fields[i].value), &dialog);
        edits[i]->setObjectName(fields[i].id);
        // Fills three rows downwards, then starts a second pair of columns for caption and edit.
        // Entry 4, for instance, lands in row 1 with its caption in column 2 and its edit in
        // column 3.
        const int row = static_cast<int>(i % 3);
        const int column = static_cast<int>(i / 3) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(fields[i].caption), &dialog), row, column);
        grid->addWidget(edits[i], row, column + 1);
    }
    // The panel thickness can be read but not typed into. Its text still goes through the check on
    // OK and back into its field with the others.
    edits[1]->setEnabled(false);
    layout->addLayout(grid);
    const DialogButtonRow buttons = MakeDialogButtonRow(dialog, QStringLiteral("确定"));
    layout->addLayout(buttons.row);

    // On opening only template paths are stored, so these pictures are found from the template; a
    // later click knows the picture's own path and shows that directly.
    if (!lowerPanelFile.empty())
        ShowTemplatePicture(lowerPanelFile, *lower, preview);
    if (!upperPanelFile.empty())
        ShowTemplatePicture(upperPanelFile, *upper, preview);
    if (!waistLineFile.empty())
        ShowTemplatePicture(waistLineFile, *waist, preview);
    // Ticked from the stored files before the toggled handlers are connected, so setting the boxes
    // here does not run them.
    upperBox->setChecked(!upperPanelFile.empty());
    waistBox->setChecked(!waistLineFile.empty());
    // Whatever still has no pixmap, because no file is set or nothing could be shown for it, gets
    // the placeholder. That gives the user something to click in every group.
    for (PicturePreview* picture : {lower, upper, waist}) {
        if (!picture->pixmap().isNull())
            continue;
        static_cast<void>(preview.LoadFromResource(PlaceholderBitmapId, "BMP"));
        picture->setPixmap(QPixmap::fromImage(preview.bitmap));
    }

    // Shared by the three pictures. When no template results, it returns before the field, the
    // picture or the tick is changed. On success the field is set before the box is ticked;
    // ticking may fire the toggled handler, which does nothing for a ticked box, so the new file
    // survives.
    const auto choose = [this](std::string& field, const PictureChoice& choice, PicturePreview& picture,
                               QCheckBox* tick) {
        std::string chosen;
        const std::optional<std::string> file = ChooseTemplate(field, choice, chosen);
        if (!file)
            return;
        field = *file;
        ShowPictureInControl(chosen, picture, preview);
        if (tick)
            tick->setChecked(true);
    };
    // The lower panel passes no check box: the one in its group sets `single` and does not stand
    // for the presence of a file.
    lower->clicked = [&] { choose(lowerPanelFile, ModelChoice, *lower, nullptr); };
    upper->clicked = [&] { choose(upperPanelFile, ModelChoice, *upper, upperBox); };
    waist->clicked = [&] { choose(waistLineFile, SectionChoice, *waist, waistBox); };
    // Unticking drops the file; ticking alone changes nothing.
    QObject::connect(upperBox, &QCheckBox::toggled, &dialog, [this](bool ticked) {
        if (!ticked)
            upperPanelFile.clear();
    });
    // Clears the field immediately, not on OK. Choosing a picture again afterwards sets the field
    // and ticks the box once more.
    QObject::connect(waistBox, &QCheckBox::toggled, &dialog, [this](bool ticked) {
        if (!ticked)
            waistLineFile.clear();
    });
    // Written at each toggle, so the value also stays when the dialog is cancelled.
    QObject::connect(singleBox, &QCheckBox::toggled, &dialog, [this](bool ticked) { single = ticked ? 1 : 0; });

    std::array<int, 5> entered{};
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, [&] {
        // Stops at the first edit without a valid number and leaves the dialog open. Since
        // accept() comes after the loop, `entered` is complete whenever the run returns Ok.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const std::optional<int> value = CheckIntField(*edits[i]);
            if (!value)
                return;
            entered[i] = *value;
        }
        dialog.accept();
    });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    // The numbers are copied only now, all five together, so a cancelled run or a failed check
    // never leaves some of them changed.
    if (result == platform::ui::ModalResult::Ok) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            *fields[i].value = entered[i];
    }
    return result;
}

}  // namespace lib3d

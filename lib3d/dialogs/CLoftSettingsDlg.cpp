/*
 * Shows a modal form for a moulding's side and section size, filled from its loft text, and hands
 * the answers back in the dialog object's fields. The text is parsed into a temporary loft object,
 * whose values preset the radios and edits. Clicks and checked sizes then go into local variables,
 * which reach the fields after the form has ended with OK. The text itself is not rewritten, so a
 * caller has to carry the new values over.
 */
#include "lib3d/dialogs/CLoftSettingsDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace lib3d {

namespace {

// Section sizes are kept in scene units (100 mm) and shown in whole millimetres.
double ShownMillimetres(float sceneSize)
{
    // Adding 0.5 before the floor sends halves upwards: 0.125 scene units are 12.5 mm and show as
    // 13. An edit left untouched therefore returns the rounded 13 on OK, not the 12.5 of the text.
    return std::floor(protocol::SceneToMm<double>(sceneSize) + 0.5);
}

QRadioButton* AddRadio(QDialog& dialog, QHBoxLayout& row, const char* caption, const char* id)
{
    auto* radio = new QRadioButton(QString::fromUtf8(caption), &dialog);
    radio->setObjectName(id);
    // Adding the radio to the row moves it from the dialog to the group box that owns the row. Qt
    // makes radios exclusive among siblings, so this keeps 上/下 and 里/外 as two independent pairs.
    row.addWidget(radio);
    return radio;
}

}  // namespace

platform::ui::ModalResult CLoftSettingsDlg::DoModal()
{
    CLoftObject loft;
    (void)loft.FromText(loftText);  // a text without a path leaves the start values
    // Working copies, so that closing the window leaves the fields alone. A side other than 1
    // shows as 上 or 外, yet the copy keeps the number from the text, say 0, until a radio of that
    // pair is clicked.
    int horizontal = loft.Xside;
    int vertical = loft.Yside;

    QDialog dialog;
    dialog.setObjectName("CLoftSettingsDlg");
    dialog.setWindowTitle(QStringLiteral("放样设置"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);

    auto* upDown = new QGroupBox(QStringLiteral("上下"), &dialog);
    auto* upDownRow = new QHBoxLayout(upDown);
    QRadioButton* up = AddRadio(dialog, *upDownRow, "上", "1124");
    QRadioButton* down = AddRadio(dialog, *upDownRow, "下", "1125");
    (vertical == 1 ? down : up)->setChecked(true);
    auto* inOut = new QGroupBox(QStringLiteral("里外"), &dialog);
    auto* inOutRow = new QHBoxLayout(inOut);
    QRadioButton* inner = AddRadio(dialog, *inOutRow, "里", "1122");
    QRadioButton* outer = AddRadio(dialog, *inOutRow, "外", "1123");
    (horizontal == 1 ? inner : outer)->setChecked(true);
    auto* sides = new QHBoxLayout;
    sides->addWidget(upDown);
    sides->addWidget(inOut);
    layout->addLayout(sides);

    auto* section = new QGroupBox(QStringLiteral("截面尺寸"), &dialog);
    auto* sectionGrid = new QGridLayout(section);
    auto* width = new QLineEdit(QString::fromStdString(platform::text::FormatG(ShownMillimetres(loft.SectWidth))), &dialog);
    width->setObjectName("1126");
    auto* height = new QLineEdit(QString::fromStdString(platform::text::FormatG(ShownMillimetres(loft.SectHeight))), &dialog);
    height->setObjectName("1127");
    sectionGrid->addWidget(new QLabel(QStringLiteral("宽度"), &dialog), 0, 0);
    sectionGrid->addWidget(width, 0, 1);
    sectionGrid->addWidget(new QLabel(QStringLiteral("高度"), &dialog), 1, 0);
    sectionGrid->addWidget(height, 1, 1);
    layout->addWidget(section);

    // A click sets the side from the radio now checked; only a click changes the text's value.
    for (QRadioButton* radio : {inner, outer})
        QObject::connect(radio, &QRadioButton::clicked, &dialog, [&horizontal, inner] { horizontal = inner->isChecked() ? 1 : -1; });
    for (QRadioButton* radio : {up, down})
        QObject::connect(radio, &QRadioButton::clicked, &dialog, [&vertical, up] { vertical = up->isChecked() ? -1 : 1; });

    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    double typedWidth = 0.0;
    double typedHeight = 0.0;
    // Both sizes must pass before either is stored; an early return skips accept(), which leaves
    // the form running. The captured locals stay valid because RunLibraryDialog below returns
    // before they go out of scope.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        const std::optional<double> w = CheckRealField(*width);
        if (!w)
            return;
        const std::optional<double> h = CheckRealField(*height);
        if (!h)
            return;
        typedWidth = *w;
        typedHeight = *h;
        dialog.accept();
    });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok) {
        horizontalSide = horizontal;
        verticalSide = vertical;
        sectionWidth = typedWidth;
        sectionHeight = typedHeight;
    }
    return result;
}

}  // namespace lib3d

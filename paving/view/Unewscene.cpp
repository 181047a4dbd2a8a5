// The scene settings dialog's controls and handlers.
#include "paving/view/Unewscene.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace paving {

namespace {

// The two size fields drive each other through AspectRatio: a change in one reaches KeepRatio,
// which writes the other. Two flags guard this: shown keeps the handlers idle until the dialog has
// appeared, and programEdit stops a written field from answering back. The numbers stay texts
// until createOKClick checks them and fills the members that the caller reads.
std::optional<double> SceneNumber(const QLineEdit& edit)
{
    double value = 0.0;
    if (!platform::text::TryParseDouble(edit.text().trimmed().toStdString(), value))
        return std::nullopt;
    return value;
}

QString SceneNumberText(float value)
{
    return QString::fromStdString(platform::text::FormatGeneral(static_cast<double>(value)));
}

}  // namespace

TNewScene::TNewScene(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewScene"));
    setWindowTitle(QStringLiteral("场景设置"));
    resize(260, 200);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("参数设置"));
    auto* grid = new QGridLayout(group);
    const auto field = [&](int row, const char* name, const char* label, const char* text, const char* unit) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        auto* edit = new QLineEdit(QString::fromUtf8(text));
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
        return edit;
    };
    sceneWidth = field(0, "sceneWidth", "宽度", "3000", "mm");
    sceneHeight = field(1, "sceneHeight", "高度", "3000", "mm");
    sceneScale = field(2, "sceneScale", "比例", "2", "毫米/像素");
    CheckBox1 = new QCheckBox(QStringLiteral("保持宽高比"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    grid->addWidget(CheckBox1, 3, 0, 1, 3);
    layout->addWidget(group);
    createOK = new QPushButton(QStringLiteral("确认"));
    createOK->setObjectName(QStringLiteral("createOK"));
    createOK->setAutoDefault(false);
    layout->addWidget(createOK, 0, Qt::AlignHCenter);
    TakeAspectRatio();

    connect(sceneWidth, &QLineEdit::textChanged, this, [this] { sceneWidthChange(); });
    connect(sceneHeight, &QLineEdit::textChanged, this, [this] { sceneHeightChange(); });
    // The clicked signal comes from the user's action only, so the setChecked call above would not
    // raise it in any case.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(createOK, &QPushButton::clicked, this, [this] { createOKClick(); });
}

void TNewScene::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A caller may have replaced the texts since construction, with the handlers still idle, so
    // the ratio is taken again: 4000 by 2000 gives 2.
    TakeAspectRatio();
    shown = true;
}

void TNewScene::TakeAspectRatio()
{
    const std::optional<double> width = SceneNumber(*sceneWidth);
    const std::optional<double> height = SceneNumber(*sceneHeight);
    // A zero height would be divided by here, and a zero width would give a ratio of 0, by which
    // KeepRatio divides.
    if (width && height && *width > 0.0 && *height > 0.0)
        AspectRatio = static_cast<float>(*width / *height);
}

void TNewScene::KeepRatio(const QLineEdit& changed, QLineEdit& other, bool fromWidth)
{
    if (!shown)
        return;
    // This is the nested call: setText below raises textChanged at once, and the other field's
    // handler lands here. Without this return the two fields would keep rewriting each other, and
    // rounding could alter the text being typed.
    if (programEdit) {
        programEdit = false;
        return;
    }
    const std::optional<double> value = SceneNumber(changed);
    // An empty or half-typed number leaves the other field as it is.
    if (!CheckBox1->isChecked() || !value)
        return;
    // With a ratio of 2, typing a width of 3000 writes a height of 1500, and typing a height of
    // 1500 writes a width of 3000.
    const float result = fromWidth ? static_cast<float>(*value / AspectRatio) : static_cast<float>(*value * AspectRatio);
    programEdit = true;
    other.setText(SceneNumberText(result));
    // An unchanged text raises no change: nothing would reset the flag.
    programEdit = false;
}

void TNewScene::sceneWidthChange()
{
    KeepRatio(*sceneWidth, *sceneHeight, true);
}

void TNewScene::sceneHeightChange()
{
    KeepRatio(*sceneHeight, *sceneWidth, false);
}

// Ticking the box brings back the ratio taken when the dialog was shown, not that of the present
// texts. Shown at 4000 by 2000, then unticked and given a height of 1000, it sets the width to
// 2000 when ticked again.
void TNewScene::CheckBox1Click()
{
    if (!shown || !CheckBox1->isChecked())
        return;
    // The width follows the height, and the width's own handler then sets the height from it.
    if (const std::optional<double> height = SceneNumber(*sceneHeight))
        sceneWidth->setText(SceneNumberText(static_cast<float>(AspectRatio * *height)));
}

void TNewScene::createOKClick()
{
    // The values are gathered here first, so a refused scale does not leave a new width and height
    // in the members.
    int values[3] = {};
    const QLineEdit* edits[3] = {sceneWidth, sceneHeight, sceneScale};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = SceneNumber(*edits[i]);
        // A scale of 0 would divide the scene by zero; a size below 1 mm makes no canvas.
        if (!value || *value < 1.0 || *value > 1e9) {
            (void)platform::ui::MessageBox("宽度、高度和比例必须是不小于1的数字。", "场景设置", platform::ui::Buttons::Ok,
                                           platform::ui::Icon::Warning, winId());
            return;
        }
        // Truncation follows the check: 2.9 becomes 2, while 0.9 has already been refused and
        // cannot turn into 0.
        values[i] = static_cast<int>(std::trunc(*value));
    }
    SceneWidth = values[0];
    SceneHeight = values[1];
    SceneScale = values[2];
    // These limits apply to each number alone; whether the resulting canvas is too large is
    // checked by the caller after the dialog closes.
    accept();
}

}  // namespace paving

// The shared material block of the property dialogs.
#include "paving/view/MaterialControls.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace paving {

namespace {

// Builds the block of texture controls that two property dialogs place in their own layouts, and
// reads the picture files that feed it. BuildMaterialControls makes the widgets with the small
// helpers here and returns plain pointers to them, while Qt's parent chain owns them. The dialogs
// connect their own handlers and parse the edits through WholeNumberOf. A picture travels from
// ChoosePictureFile to ReadPictureFile and then to ShowPreview, with an empty path, an empty
// optional or a null image marking the stop at each stage.
QLineEdit* NamedEdit(const char* name, const char* text)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text));
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A tick of 0 means a bar without tick marks, as for the rotation; a positive tick is the distance
// between marks in the bar's own units.
QSlider* NamedBar(const char* name, int low, int high, int tick)
{
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(low, high);
    bar->setTickPosition(tick > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    if (tick > 0)
        bar->setTickInterval(tick);
    return bar;
}

// The up-down of an offset edit: it steps the edit's number and never wraps.
QSpinBox* UpDown(const char* name, QLineEdit& edit)
{
    // The range is set before the signal is connected and the box starts at 0, so building it
    // leaves the edit's text alone.
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-1000, 1000);
    box->setSingleStep(10);
    box->setWrapping(false);
    box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Just wide enough for the arrows; the transparent text colour hides what is left of the box's
    // own digits, since the number is shown in the edit.
    box->setFixedWidth(18);
    box->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    // The edit is both the captured target and the connection's context object, so Qt drops the
    // connection when the edit is destroyed and the lambda cannot write to a dead widget.
    QObject::connect(box, &QSpinBox::valueChanged, &edit, [&edit](int value) { edit.setText(QString::number(value)); });
    return box;
}

}  // namespace

// Scales to the label's size at the time of the call, keeping the proportions: in the 120 by 60
// label a 400 by 400 picture becomes 60 by 60, and an 800 by 200 one 120 by 30.
void MaterialControls::ShowPreview(const QImage& picture) const
{
    if (picture.isNull()) {
        Image1->setPixmap({});
        Image1->setText(QStringLiteral("无贴图"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Creates the widgets without a parent and lets the layouts adopt them, so they end up under the
// group and the group under the owner. The returned struct may be copied freely, but its pointers
// are good only as long as the owner lives.
MaterialControls BuildMaterialControls(QWidget& owner)
{
    MaterialControls c;
    c.group = new QGroupBox(QStringLiteral("贴图信息"), &owner);
    auto* layout = new QVBoxLayout(c.group);
    auto* buttons = new QHBoxLayout;
    c.btnchange = new QPushButton(QStringLiteral("产品库"));
    c.btnchange->setObjectName(QStringLiteral("btnchange"));
    c.btnlocal = new QPushButton(QStringLiteral("本地文件"));
    c.btnlocal->setObjectName(QStringLiteral("btnlocal"));
    for (QPushButton* button : {c.btnchange, c.btnlocal}) {
        // Push buttons in a QDialog are auto-default, so Enter pressed in one of the edits would
        // otherwise click a picture button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    c.Image1 = new QLabel(QStringLiteral("无贴图"));
    c.Image1->setObjectName(QStringLiteral("Image1"));
    c.Image1->setAlignment(Qt::AlignCenter);
    // A fixed size lets ShowPreview scale correctly even before the dialog has been laid out.
    c.Image1->setFixedSize(120, 60);
    c.Image1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(c.Image1, 0, Qt::AlignHCenter);

    auto* material = new QGroupBox(QStringLiteral("材料参数"));
    auto* grid = new QGridLayout(material);
    c.materialwidth = NamedEdit("materialwidth", "");
    c.materialheight = NamedEdit("materialheight", "");
    c.anglebar = NamedBar("anglebar", 0, 360, 0);
    c.meterialangle = NamedEdit("meterialangle", "0");
    grid->addWidget(new QLabel(QStringLiteral("宽度")), 0, 0);
    grid->addWidget(c.materialwidth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("高度")), 1, 0);
    grid->addWidget(c.materialheight, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("旋转")), 2, 0);
    grid->addWidget(c.anglebar, 2, 1);
    grid->addWidget(c.meterialangle, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("°")), 3, 2);
    layout->addWidget(material);

    auto* more = new QGridLayout;
    c.alphabar = NamedBar("alphabar", 1, 100, 5);
    c.alphatext = NamedEdit("alphatext", "100");
    c.alphabar->setValue(1);
    more->addWidget(new QLabel(QStringLiteral("不透明度")), 0, 0);
    more->addWidget(c.alphabar, 0, 1);
    more->addWidget(c.alphatext, 0, 2);
    more->addWidget(new QLabel(QStringLiteral("％")), 0, 3);
    c.xpos = NamedEdit("xpos", "0");
    c.ypos = NamedEdit("ypos", "0");
    // The up-downs write into the edits they are given, so xpos and ypos must exist first.
    c.xoffset = UpDown("xoffset", *c.xpos);
    c.yoffset = UpDown("yoffset", *c.ypos);
    more->addWidget(new QLabel(QStringLiteral("贴图X轴方向偏移")), 1, 0);
    more->addWidget(c.xpos, 1, 1, 1, 2);
    more->addWidget(c.xoffset, 1, 3);
    more->addWidget(new QLabel(QStringLiteral("贴图Y轴方向偏移")), 2, 0);
    more->addWidget(c.ypos, 2, 1, 1, 2);
    more->addWidget(c.yoffset, 2, 3);
    layout->addLayout(more);
    return c;
}

// Spaces around the number are ignored. The optional keeps a typed 0 apart from text that is no
// number, which the callers treat differently.
std::optional<int> WholeNumberOf(const QLineEdit& edit)
{
    int value = 0;
    if (!platform::text::TryParseInt(edit.text().trimmed().toStdString(), value))
        return std::nullopt;
    return value;
}

// Both failures end with a message box over the owner and an empty result, so a caller only has to
// stop and needs no message of its own.
std::optional<PictureFile> ReadPictureFile(const std::string& path, QWidget& owner)
{
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    if (!bytes) {
        (void)platform::ui::MessageBox("找不到图片文件：" + platform::fs::DisplayPath(path), "属性", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Warning, owner.winId());
        return std::nullopt;
    }
    // The file's bytes are kept as read, beside the decoded image, in a shared constant block that
    // several holders can use without copying it.
    auto block = std::make_shared<const QByteArray>(bytes->data(), static_cast<qsizetype>(bytes->size()));
    // No format is passed, so Qt recognises it from the data; a PNG named .jpg still loads.
    QImage picture = QImage::fromData(*block);
    if (picture.isNull()) {
        (void)platform::ui::MessageBox("图片文件无法读取：" + platform::fs::DisplayPath(path), "属性", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Warning, owner.winId());
        return std::nullopt;
    }
    return PictureFile{std::move(block), std::move(picture)};
}

std::string ChoosePictureFile(QWidget& owner)
{
    platform::ui::OpenDialog dialog;
    // The filter is a list of caption and pattern pairs parted by bars.
    dialog.Filter = "JPG文件(*.jpg)|*.jpg|PNG文件(*.png)|*.png";
    return dialog.Execute(owner.winId()) ? dialog.FileName : std::string();
}

}  // namespace paving

// The Windows-like font dialog: family, style, size, effects, colour and a sample.
#include "platform/ui/QtFontChooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>

namespace platform::ui {
namespace {

// Style index: bit 0 italic, bit 1 bold, in the order of the Windows list.
constexpr const char* styleNames[] = {"常规", "倾斜", "粗体", "粗偏斜"};
constexpr int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace

QFont ToQFont(const FontSpec& chosen)
{
    QFont font(QString::fromStdString(chosen.name));
    if (chosen.size > 0)
        font.setPointSize(chosen.size);
    font.setBold(chosen.bold);
    font.setItalic(chosen.italic);
    font.setUnderline(chosen.underline);
    font.setStrikeOut(chosen.strikeOut);
    return font;
}

FontChooser::FontChooser(const FontSpec& initial, QWidget* parent)
    : QDialog(parent),
      familyBox(new QFontComboBox(this)),
      styleBox(new QComboBox(this)),
      sizeBox(new QComboBox(this)),
      strikeOutBox(new QCheckBox(QStringLiteral("删除线(&K)"), this)),
      underlineBox(new QCheckBox(QStringLiteral("下划线(&U)"), this)),
      colorButton(new QPushButton(this)),
      sample(new QLabel(QStringLiteral("微软中文软件 AaBbYyZz"), this)),
      initialName(initial.name),
      color(initial.color)
{
    setWindowTitle(QStringLiteral("字体"));
    familyBox->setCurrentFont(QFont(QString::fromStdString(initial.name)));
    for (const char* name : styleNames)
        styleBox->addItem(QString::fromUtf8(name));
    styleBox->setCurrentIndex((initial.italic ? 1 : 0) | (initial.bold ? 2 : 0));
    sizeBox->setEditable(true);
    sizeBox->setValidator(new QIntValidator(1, 1638, sizeBox));
    for (int size : sizes)
        sizeBox->addItem(QString::number(size));
    sizeBox->setCurrentText(QString::number(initial.size));
    strikeOutBox->setChecked(initial.strikeOut);
    underlineBox->setChecked(initial.underline);
    colorButton->setFixedSize(48, 20);
    SetColor(initial.color);
    sample->setMinimumHeight(60);
    sample->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("字体："), this), 0, 0);
    layout->addWidget(familyBox, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("字形："), this), 1, 0);
    layout->addWidget(styleBox, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("大小："), this), 2, 0);
    layout->addWidget(sizeBox, 2, 1, 1, 2);
    layout->addWidget(strikeOutBox, 3, 1);
    layout->addWidget(underlineBox, 3, 2);
    layout->addWidget(new QLabel(QStringLiteral("颜色："), this), 4, 0);
    layout->addWidget(colorButton, 4, 1);
    layout->addWidget(sample, 5, 0, 1, 3);
    layout->addWidget(buttons, 6, 0, 1, 3);

    connect(familyBox, &QFontComboBox::currentFontChanged, this, [this] {
        familyChanged = true;
        UpdateSample();
    });
    connect(styleBox, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    connect(sizeBox, &QComboBox::currentTextChanged, this, [this] { UpdateSample(); });
    connect(strikeOutBox, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(underlineBox, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(colorButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor(color.r, color.g, color.b), this, QStringLiteral("颜色"));
        if (chosen.isValid())
            SetColor({std::uint8_t(chosen.red()), std::uint8_t(chosen.green()), std::uint8_t(chosen.blue())});
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UpdateSample();
}

FontSpec FontChooser::Font() const
{
    FontSpec chosen;
    chosen.name = familyChanged ? familyBox->currentFont().family().toStdString() : initialName;
    bool isNumber = false;
    const int size = sizeBox->currentText().toInt(&isNumber);
    chosen.size = isNumber && size > 0 ? size : 0;
    chosen.italic = (styleBox->currentIndex() & 1) != 0;
    chosen.bold = (styleBox->currentIndex() & 2) != 0;
    chosen.strikeOut = strikeOutBox->isChecked();
    chosen.underline = underlineBox->isChecked();
    chosen.color = color;
    return chosen;
}

void FontChooser::SetColor(Rgb newColor)
{
    color = newColor;
    colorButton->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(int(color.r)).arg(int(color.g)).arg(int(color.b)));
    UpdateSample();
}

void FontChooser::UpdateSample()
{
    sample->setFont(ToQFont(Font()));
    sample->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);").arg(int(color.r)).arg(int(color.g)).arg(int(color.b)));
}

}  // namespace platform::ui

// The object alignment window.
#include "designer/Uformalign.h"

#include "designer/FormParts.h"
#include "protocol/MovieNames.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace designer {

namespace {

// Lets the user pick one horizontal and one vertical alignment and sends both through Host on OK.
// The two tables drive the window: each row holds a button's object name, its caption and the word
// to send, and the same index finds the button in HorizontalButtons or VerticalButtons. A click
// rereads its whole group into HorizontalAlign or VerticalAlign, and BitBtn1Click joins these two
// strings.
struct Choice {
    const char* name;
    const char* text;
    const char* value;
};

constexpr std::array<Choice, 5> Horizontal = {{
    {"RadioButton9", "不变", "none"},
    {"RadioButton1", "左对齐", "left"},
    {"RadioButton2", "右对齐", "right"},
    {"RadioButton3", "中心对齐", "center"},
    {"RadioButton7", "左右相接", "link"},
}};
constexpr std::array<Choice, 5> Vertical = {{
    {"RadioButton10", "不变", "none"},
    {"RadioButton4", "上对齐", "top"},
    {"RadioButton5", "下对齐", "bottom"},
    {"RadioButton6", "中心对齐", "center"},
    {"RadioButton8", "上下相接", "link"},
}};

// Relies on buttons and choices having the same order: the index of the checked button selects the
// table row.
std::string Chosen(const std::array<QRadioButton*, 5>& buttons, const std::array<Choice, 5>& choices)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return choices[i].value;
    return "none";
}

}  // namespace

TFormAlign::TFormAlign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAlign"));
    setWindowTitle(QStringLiteral("物体对齐"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    auto group = [&](const char* title, const std::array<Choice, 5>& choices, std::array<QRadioButton*, 5>& buttons,
                     void (TFormAlign::*handler)()) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* rows = new QVBoxLayout(box);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // The box is the parent, so the buttons exclude each other only within their own
            // group.
            buttons[i] = Named(new QRadioButton(QString::fromUtf8(choices[i].text), box), choices[i].name);
            rows->addWidget(buttons[i]);
            connect(buttons[i], &QRadioButton::clicked, this, [this, handler] { (this->*handler)(); });
        }
        // setChecked does not emit clicked, so no handler runs here; row 0 is "none", which
        // matches the initial value of both strings.
        buttons[0]->setChecked(true);
        groups->addWidget(box);
    };
    group("水平方向", Horizontal, HorizontalButtons, &TFormAlign::RadioButton1Click);
    group("垂直方向", Vertical, VerticalButtons, &TFormAlign::RadioButton4Click);
    layout->addLayout(groups);
    BitBtn1 = Named(new QPushButton(QStringLiteral("确定"), this), "BitBtn1");
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormAlign::RadioButton1Click()
{
    HorizontalAlign = Chosen(HorizontalButtons, Horizontal);
}

void TFormAlign::RadioButton4Click()
{
    VerticalAlign = Chosen(VerticalButtons, Vertical);
}

void TFormAlign::BitBtn1Click()
{
    // With 左对齐 and 不变 chosen, the text is "AlignX=left&AlignY=none".
    Host.SetVariable(protocol::movie::SetAlign, "AlignX=" + HorizontalAlign + "&AlignY=" + VerticalAlign);
}

}  // namespace designer

// The short-cut key window: its picture is drawn by code.
#include "designer/Uformkeyhelp.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <utility>

namespace designer {

namespace {

constexpr int KeyPictureWidth = 610;
constexpr int KeyPictureHeight = 630;

QPixmap KeyPicture()
{
    static constexpr std::array<std::pair<const char*, const char*>, 16> Keys = {{
        {"W / ↑", "向前走"},
        {"S / ↓", "向后退"},
        {"A / ←", "向左平移"},
        {"D / →", "向右平移"},
        {"Q / E", "视点沿 Z 轴微调（+ / −）"},
        {"空格", "拍照"},
        {"Delete", "删除选中的物体"},
        {"Ctrl + Z", "撤销上一步操作"},
        {"L", "为选中的物体添加灯光"},
        {"Ctrl/Shift + M", "复制选中物体的材质"},
        {"V", "切换简化显示"},
        {"B", "去掉天空背景"},
        {"F", "查看脚下的地面"},
        {"F4", "场景另存为"},
        {"F11", "设置物体插入点"},
        {"鼠标滚轮", "前进 / 后退（Shift：视野大小）"},
    }};
    QPixmap picture(KeyPictureWidth, KeyPictureHeight);
    picture.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(0, 0, KeyPictureWidth, 70, QColor(0x1A, 0x33, 0x4A));
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(20);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 0, KeyPictureWidth, 70), Qt::AlignCenter, QStringLiteral("三维视图快捷键"));
    QFont text = painter.font();
    text.setPointSize(12);
    text.setBold(false);
    painter.setFont(text);
    const int rowHeight = (KeyPictureHeight - 100) / static_cast<int>(Keys.size());
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const int y = 85 + static_cast<int>(i) * rowHeight;
        const QRect key(40, y + 3, 170, rowHeight - 6);
        painter.setPen(QColor(0x5C, 0x86, 0xA8));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(key, 5, 5);
        painter.setPen(QColor(0x1A, 0x33, 0x4A));
        painter.drawText(key, Qt::AlignCenter, QString::fromUtf8(Keys[i].first));
        painter.setPen(Qt::black);
        painter.drawText(QRect(235, y, KeyPictureWidth - 260, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromUtf8(Keys[i].second));
    }
    return picture;
}

}  // namespace

TFormKeyHelp::TFormKeyHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKeyHelp"));
    setWindowTitle(QStringLiteral("三维快捷键"));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(KeyPicture());
    image->setGeometry(1, 1, KeyPictureWidth, KeyPictureHeight);
    setFixedSize(KeyPictureWidth + 2, KeyPictureHeight + 2);
}

}  // namespace designer

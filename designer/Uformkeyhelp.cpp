// The short-cut key window: its picture is drawn by code, the plan's keys from the editor's own
// table of actions.
#include "designer/Uformkeyhelp.h"

#include "planmovie/view/PlanActions.h"

#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace designer {

namespace {

// Paints a table of short-cut keys into one pixmap, with the 3D view on the left and the plan on
// the right, and shows it in a label. View3dKeyRows returns a fixed list, while PlanKeyRows
// extends a few fixed rows with the entries of planmovie::EditorActions, worded by ActionText and
// KeysText. KeyPicture draws the title band and has DrawColumn fit each list into the height below
// it. showEvent makes the picture once, and later showings reuse it.
constexpr int KeyPictureWidth = 610;
constexpr int KeyPictureHeight = 630;
constexpr int TitleHeight = 56;
constexpr int ColumnWidth = KeyPictureWidth / 2;

// A new editor action needs a case here. Without one its text is empty, and PlanKeyRows, which
// groups by text, would gather such actions in a single row with no description.
std::string ActionText(planmovie::EditorAction action)
{
    using planmovie::EditorAction;
    switch (action) {
    case EditorAction::Save: return "保存平面图";
    case EditorAction::New: return "新建平面图";
    case EditorAction::Merge: return "合并平面图";
    case EditorAction::Undo: return "撤销";
    case EditorAction::Redo: return "重做";
    case EditorAction::LineSize: return "输入正在画的墙或线的尺寸";
    case EditorAction::OffsetWall: return "偏移选中的墙";
    case EditorAction::Picture: return "插入图片或给地面贴图";
    case EditorAction::SelectByName: return "按名称选择物体";
    case EditorAction::Print: return "打印平面图";
    case EditorAction::Delete: return "删除选中的物体";
    }
    return {};
}

std::string KeysText(QKeyCombination keys)
{
    // PortableText gives the same key names on each platform and in each language, such as
    // "Ctrl+Z".
    QString text = QKeySequence(keys).toString(QKeySequence::PortableText);
    // Qt's short names are spelled out to match the rows written by hand, so "Ctrl+Return" becomes
    // "Ctrl+Enter".
    text.replace(QStringLiteral("Del"), QStringLiteral("Delete")).replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    return text.toStdString();
}

// One column: its heading, then a key box and its text per row.
void DrawColumn(QPainter& painter, int left, const char* heading, const std::vector<KeyHelpRow>& rows)
{
    const int top = TitleHeight + 8;
    painter.setPen(QColor(0x1A, 0x33, 0x4A));
    QFont bold = painter.font();
    bold.setPointSize(11);
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(left + 12, top, ColumnWidth - 24, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(heading));
    // This copy starts from the heading's font, so bold has to be switched off again.
    QFont text = painter.font();
    text.setPointSize(9);
    text.setBold(false);
    painter.setFont(text);
    const int first = top + 30;
    // Rows are 32 pixels high until the column gets too long. They start at y = 94, which leaves
    // 528 pixels: 16 rows still get 32 each, while the 27 rows of the 3D list get 19. The list
    // must not be empty, because its size is the divisor.
    const int rowHeight = std::min(32, (KeyPictureHeight - first - 8) / static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = first + static_cast<int>(i) * rowHeight;
        const QRect key(left + 10, y + 2, 136, rowHeight - 4);
        painter.setPen(QColor(0x5C, 0x86, 0xA8));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(key, 4, 4);
        painter.setPen(QColor(0x1A, 0x33, 0x4A));
        painter.drawText(key, Qt::AlignCenter, QString::fromStdString(rows[i].keys));
        painter.setPen(Qt::black);
        painter.drawText(QRect(left + 154, y, ColumnWidth - 160, rowHeight), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                         QString::fromStdString(rows[i].text));
    }
}

// Later drawing covers earlier drawing, so the background and the title band come before the
// texts. The divider stands at x = 305, where the right column begins.
QPixmap KeyPicture()
{
    QPixmap picture(KeyPictureWidth, KeyPictureHeight);
    picture.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(0, 0, KeyPictureWidth, TitleHeight, QColor(0x1A, 0x33, 0x4A));
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(18);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 0, KeyPictureWidth, TitleHeight), Qt::AlignCenter, QStringLiteral("快捷键"));
    painter.setPen(QColor(0xC8, 0xC0, 0xB0));
    painter.drawLine(ColumnWidth, TitleHeight + 8, ColumnWidth, KeyPictureHeight - 8);
    DrawColumn(painter, 0, "三维视图", View3dKeyRows());
    DrawColumn(painter, ColumnWidth, "平面图", PlanKeyRows());
    return picture;
}

}  // namespace

// Plain text with no link to the code that handles these keys, so a key changed there has to be
// changed here by hand.
std::vector<KeyHelpRow> View3dKeyRows()
{
    return {
        {"W / ↑", "向前走"},
        {"S / ↓", "向后退"},
        {"A / ←", "向左平移"},
        {"D / →", "向右平移"},
        {"Q / E", "视点沿 Z 轴微调（+ / −）"},
        {"空格", "拍照"},
        {"Delete", "删除选中的物体"},
        {"Ctrl+Z", "撤销上一步操作"},
        {"L", "为选中的物体添加灯光"},
        {"Ctrl/Shift+M", "复制选中物体的材质"},
        {"V", "切换简化显示"},
        {"B", "去掉天空背景"},
        {"F", "查看脚下的地面"},
        {"Home / End", "俯视图放大 / 缩小"},
        {"Ctrl+H / Shift+H", "只显示选中物体 / 全部显示"},
        {"Ctrl+X / Shift+X", "暂存 / 恢复选中物体的材质"},
        {"Ctrl+L", "为窗户或阳台生成户外光"},
        {"F1", "保存选中模型的材质文件"},
        {"F2", "把 TGA 图片做成贴片模型"},
        {"F3", "打包选中的模型"},
        {"F4", "场景另存为"},
        {"F5", "保存选中的物体组"},
        {"F6", "把选中的模型导出为 c3d"},
        {"F7", "保存选中物体的线框轮廓"},
        {"F9", "插入模型文件"},
        {"F11", "设置物体插入点"},
        {"鼠标滚轮", "前进 / 后退（Shift 视野）"},
    };
}

std::vector<KeyHelpRow> PlanKeyRows()
{
    // The keys the plan view handles itself, then the editor's actions in their table's order
    // (an action with two keys gets one row).
    std::vector<KeyHelpRow> rows = {
        {"Esc", "结束绘制，取消当前操作"},
        {"C", "闭合正在画的墙或线"},
        {"A / L", "画弧线段 / 直线段"},
        {"鼠标滚轮", "放大 / 缩小"},
        {"中键拖动", "平移视图"},
    };
    for (const planmovie::ActionEntry& entry : planmovie::EditorActions()) {
        const std::string text = ActionText(entry.action);
        const std::string keys = KeysText(entry.keys);
        // Rows are matched by their description, the fixed ones above included. A second entry
        // with the same text adds its keys to the row found, so "A" and then "B" become "A / B".
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const KeyHelpRow& row) { return row.text == text; });
        if (same != rows.end())
            same->keys += " / " + keys;
        else
            rows.push_back({keys, text});
    }
    return rows;
}

TFormKeyHelp::TFormKeyHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKeyHelp"));
    setWindowTitle(QStringLiteral("三维快捷键"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Placed one pixel in, with the window two pixels larger each way, the picture gets a
    // one-pixel border in a fixed window of 612 by 632.
    Image1->setGeometry(1, 1, KeyPictureWidth, KeyPictureHeight);
    setFixedSize(KeyPictureWidth + 2, KeyPictureHeight + 2);
}

void TFormKeyHelp::showEvent(QShowEvent* event)
{
    // Drawn at the first showing: the window is made at start-up but seldom opened.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(KeyPicture());
    QDialog::showEvent(event);
}

}  // namespace designer

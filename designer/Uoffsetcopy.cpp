// The offset dialog.
#include "designer/Uoffsetcopy.h"

#include "designer/FormParts.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace designer {

namespace {

// The wall, its offset copy and the distance between them.
QPixmap OffsetPicture()
{
    // The wall covers y 20 to 32 and its dashed copy y 68 to 80, so the gap is 36 pixels high. The
    // arrow runs from 34 to 66 and stays 2 pixels clear of both. The bars are 219 wide and start
    // at 20, which leaves 20 pixels on the right of the 259.
    QPixmap picture(259, 100);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(20, 20, 219, 12, QColor(90, 90, 90));
    painter.setPen(QPen(QColor(40, 110, 200), 2, Qt::DashLine));
    painter.drawRect(20, 68, 219, 12);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(130, 34, 130, 66);
    painter.drawLine(126, 38, 130, 34);
    painter.drawLine(134, 38, 130, 34);
    painter.drawLine(126, 62, 130, 66);
    painter.drawLine(134, 62, 130, 66);
    painter.drawText(QRect(140, 40, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("偏移距离"));
    return picture;
}

}  // namespace

TFormOffset::TFormOffset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOffset"));
    setWindowTitle(QStringLiteral("偏移复制"));
    auto* rows = new QFormLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(OffsetPicture());
    rows->addRow(picture);
    // The text must match the initial value of OffsetDistance, so that Ok without typing gives the
    // 240 on show.
    Edit1 = Named(new QLineEdit(QStringLiteral("240"), this), "Edit1");
    rows->addRow(QStringLiteral("偏移距离（mm）："), Edit1);
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { (void)Edit1Exit(); });
}

// OffsetDistance changes only after a successful parse, so it still holds the last good number
// when the text is refused. After 300, typing "abc" shows the message, puts 300 back and returns
// false.
bool TFormOffset::Edit1Exit()
{
    double value = 0;
    if (platform::text::TryParseDouble(Edit1->text().toStdString(), value)) {
        OffsetDistance = value;
        return true;
    }
    platform::ui::MessageBox("输入信息不合法。", "操作提示：", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
    Edit1->setText(QString::fromStdString(platform::text::FormatGeneral(OffsetDistance)));
    return false;
}

// Parses the edit again instead of relying on editingFinished; a refused text keeps the dialog
// open.
void TFormOffset::accept()
{
    if (Edit1Exit())
        QDialog::accept();
}

}  // namespace designer

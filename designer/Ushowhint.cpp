// The hint window's one text.
#include "designer/Ushowhint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace designer {

// Builds a borderless white strip of 256 by 20 pixels that stays above other windows and holds one
// label, whose text callers can reach through HintText.
TFormShowHint::TFormShowHint(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormShowHint"));
    setFixedSize(256, 20);
    // The white Window colour is painted only with this on.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    HintText = new QLabel(QStringLiteral("点击房间按钮创建规则房间或画墙绘制任意户型"), this);
    HintText->setObjectName(QStringLiteral("HintText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(HintText);
}

}  // namespace designer

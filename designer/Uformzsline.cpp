// The section line dialog.
#include "designer/Uformzsline.h"

#include "designer/FormParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace designer {

TFormZsline::TFormZsline(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormZsline"));
    setWindowTitle(QStringLiteral("选择装饰线样式"));
    auto* rows = new QFormLayout(this);
    EditEdgeWidth = Named(new QLineEdit(this), "EditEdgeWidth");
    EditEdgeHeight = Named(new QLineEdit(this), "EditEdgeHeight");
    CheckBoxLight = Named(new QCheckBox(QStringLiteral("灯带"), this), "CheckBoxLight");
    rows->addRow(QStringLiteral("宽度（mm）："), EditEdgeWidth);
    rows->addRow(QStringLiteral("高度（mm）："), EditEdgeHeight);
    rows->addRow(CheckBoxLight);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer

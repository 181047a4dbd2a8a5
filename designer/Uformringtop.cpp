// The ring-ceiling dialog's controls and its check.
#include "designer/Uformringtop.h"

#include "designer/FormParts.h"
#include "designer/RingTopValues.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace designer {

// Asks for the measures and options of a ring ceiling and turns them into one parameter text. The
// constructor sets the starting values, and Button1Click passes the controls' contents to
// CheckRingTop, which either gives a refusal to show or the finished text. RingText changes only
// on an accepted answer, so after a cancelled run it still holds the earlier text and should be
// read only when the dialog ended with OK.
TFormRingTop::TFormRingTop(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRingTop"));
    setWindowTitle(QStringLiteral("环绕吊顶参数"));
    auto* ring = Named(new QGroupBox(QStringLiteral("环绕吊顶"), this), "GroupBoxRing");
    EditRingThick = DigitsEdit(ring, "EditRingThick", "200");
    EditRingDepth = DigitsEdit(ring, "EditRingDepth", "650");
    CheckBoxCao = Named(new QCheckBox(QStringLiteral("灯槽"), ring), "CheckBoxCao");
    CheckBoxCao->setChecked(true);
    CheckBoxTopLight = Named(new QCheckBox(QStringLiteral("筒灯"), ring), "CheckBoxTopLight");
    EditLightDis = DigitsEdit(ring, "EditLightDis", "2000");
    CheckBoxTopline = Named(new QCheckBox(QStringLiteral("顶角线"), ring), "CheckBoxTopline");
    CheckBoxTopline->setChecked(true);
    auto* grid = new QGridLayout(ring);
    grid->addWidget(new QLabel(QStringLiteral("厚度："), ring), 0, 0);
    grid->addWidget(EditRingThick, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), ring), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("宽度："), ring), 1, 0);
    grid->addWidget(EditRingDepth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), ring), 1, 2);
    grid->addWidget(CheckBoxCao, 2, 0);
    grid->addWidget(CheckBoxTopline, 2, 1);
    grid->addWidget(CheckBoxTopLight, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("筒灯间距："), ring), 4, 0);
    grid->addWidget(EditLightDis, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), ring), 4, 2);

    Button1 = Named(new QPushButton(QStringLiteral("确定"), this), "Button1");
    // As the default button it also answers Enter, which then passes through the same check as a
    // click.
    Button1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ring);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormRingTop::Button1Click()
{
    // The values go by position: thickness, width, lamp distance, then trough, spot lights and
    // crown line. Two neighbours of the same type could be swapped without a compiler error. The
    // distance is passed even when the spot lights are off.
    const RingTopAnswer answer = CheckRingTop({EditRingThick->text().toStdString(), EditRingDepth->text().toStdString(),
                                               EditLightDis->text().toStdString(), CheckBoxCao->isChecked(),
                                               CheckBoxTopLight->isChecked(), CheckBoxTopline->isChecked()});
    // Returning without accept() keeps the dialog open with the entries in place for correction.
    if (!answer.ok()) {
        platform::ui::MessageBox(answer.refusal, "提示");
        return;
    }
    RingText = answer.text;
    accept();
}

}  // namespace designer

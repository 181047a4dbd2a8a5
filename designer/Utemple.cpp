// The template dialog.
#include "designer/Utemple.h"

#include "designer/FormParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QRadioButton>

#include <initializer_list>

namespace designer {

TFormTemple::TFormTemple(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTemple"));
    setWindowTitle(QStringLiteral("房间模版"));
    auto* rows = new QFormLayout(this);
    CheckBoxLast = Named(new QCheckBox(QStringLiteral("继承材质灯光"), this), "CheckBoxLast");
    CheckBoxQuick = Named(new QCheckBox(QStringLiteral("快速"), this), "CheckBoxQuick");
    CheckBoxWire = Named(new QCheckBox(QStringLiteral("描边"), this), "CheckBoxWire");
    RadioButtonDay = Named(new QRadioButton(QStringLiteral("白天"), this), "RadioButtonDay");
    RadioButtonNight = Named(new QRadioButton(QStringLiteral("晚上"), this), "RadioButtonNight");
    CheckBoxLast->setChecked(true);
    CheckBoxQuick->setChecked(true);
    RadioButtonDay->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{CheckBoxLast, CheckBoxQuick, CheckBoxWire, RadioButtonDay,
                                                            RadioButtonNight})
        rows->addRow(control);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer

// The array dialog's controls and handlers.
#include "paving/view/Umatrixform.h"

#include "paving/model/TMyCanvas.h"

#include "designer/UpubfuntionKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace paving {

// Each text change ends in FieldChanged, which stores the number and has the canvas rebuild the
// preview from all four values. The preview belongs to the canvas and would outlast the dialog, so
// the finished handler clears it. The signals are connected only after the starting texts are set,
// so building the dialog draws no preview.
TMatrixForm::TMatrixForm(TMyCanvas& canvas, QWidget* parent) : QDialog(parent), canvas(canvas)
{
    setObjectName(QStringLiteral("MatrixForm"));
    setWindowTitle(QStringLiteral("阵列"));
    resize(193, 249);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("阵列参数"));
    auto* grid = new QGridLayout(group);
    const auto field = [&](int row, const char* name, const char* label, const char* text, const char* unit) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        auto* edit = new QLineEdit(QString::fromUtf8(text));
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(edit, row, 1);
        if (unit)
            grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
        return edit;
    };
    Xcount = field(0, "Xcount", "横向个数", "1", nullptr);
    Xoffset = field(1, "Xoffset", "横向间距", "1000", "mm");
    Ycount = field(2, "Ycount", "纵向个数", "1", nullptr);
    Yoffset = field(3, "Yoffset", "纵向间距", "1000", "mm");
    layout->addWidget(group);
    btnOK = new QPushButton(QStringLiteral("确认"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter pressed in a field must not trigger this button, which would commit the array halfway
    // through typing.
    btnOK->setAutoDefault(false);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    // Tab visits both spacings first, then both counts, unlike the order of the rows.
    setTabOrder(Xoffset, Yoffset);
    setTabOrder(Yoffset, Xcount);
    setTabOrder(Xcount, Ycount);
    setTabOrder(Ycount, btnOK);

    connect(Xcount, &QLineEdit::textChanged, this, [this] { XcountChange(); });
    connect(Xoffset, &QLineEdit::textChanged, this, [this] { XoffsetChange(); });
    connect(Ycount, &QLineEdit::textChanged, this, [this] { YcountChange(); });
    connect(Yoffset, &QLineEdit::textChanged, this, [this] { YoffsetChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // However it closes (the close box included), the preview goes.
    connect(this, &QDialog::finished, this, [this] {
        // The bare name would mean the constructor's parameter, which this lambda does not
        // capture.
        this->canvas.ClearTempObjects();
        this->canvas.Render();
    });
}

void TMatrixForm::FieldChanged(const QLineEdit& field, int least, int& value)
{
    int read = 0;
    // Replacing "3" by "4" may pass through an empty text; that is ignored, and the preview for 3
    // stays until the 4 arrives.
    if (!designer::TryStrToInt(field.text().toStdString(), read) || read < least)
        return;
    // The reference is to one of the four members, so it must be written before they are passed on
    // below.
    value = read;
    canvas.BuildArrayPreview(Columns, Rows, ColumnSpacing, RowSpacing);
    canvas.Render();
}

void TMatrixForm::XcountChange()
{
    FieldChanged(*Xcount, 1, Columns);
}

void TMatrixForm::XoffsetChange()
{
    // A spacing may be 0, whereas a count starts at 1.
    FieldChanged(*Xoffset, 0, ColumnSpacing);
}

void TMatrixForm::YcountChange()
{
    FieldChanged(*Ycount, 1, Rows);
}

void TMatrixForm::YoffsetChange()
{
    FieldChanged(*Yoffset, 0, RowSpacing);
}

void TMatrixForm::btnOKClick()
{
    // The commit has to come before accept, which emits finished and so clears the temporary
    // objects.
    canvas.CommitArrayPreview();
    accept();
}

}  // namespace paving

// The settings dialog's polyline page "线形参数": line width, closing, the vertices' coordinates
// and the line's kind, each change handed to the plan as it is made.
#include "designer/Usnapset.h"

#include "designer/FormParts.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/text/Numbers.h"
#include "protocol/MovieNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace designer {

namespace {

// Builds the polyline page on TabSheet4 and passes the user's choices there to the plan through
// Host.SetVariable. Typing in a number edit runs ReadWholeNumber, which keeps LineThickness,
// VertexX or VertexY in step with the text but sends nothing. A coordinate goes out when Enter is
// pressed in its edit, which the dialog sees through eventFilter; the closing box, the vertex list
// and the line kind send at once. Each item of ComboBoxVertNum carries its vertex as "x,y" text:
// choosing an item fills the two edits from it, and Enter writes the edits back, so the list's
// data follows what was sent.
QLineEdit* CoordinateEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new QLineEdit(QStringLiteral("0"), parent), name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    return edit;
}

// The edit's whole number into `value`; a text that is no number keeps the value. The edit
// shows the value either way.
void ReadWholeNumber(QLineEdit* edit, int& value)
{
    int typed = 0;
    if (TryStrToInt(edit->text().toStdString(), typed))
        value = typed;
    // Writing the value back tidies the text, so "007" becomes "7", and clearing the edit brings
    // the last number back. A lone "-" is left standing, or a negative number could not be typed
    // from its sign on. setText raises textChanged and so runs this function once more; the
    // comparison ends that second pass, as the text then equals the value.
    const QString shown = QString::number(value);
    if (edit->text() != shown && edit->text() != QStringLiteral("-"))
        edit->setText(shown);
}

}  // namespace

// Needs TabSheet4 to exist. The signals are connected after the widgets have their starting texts
// and items, so building the page runs none of the handlers.
void TFormSnapSet::BuildPolylinePage()
{
    // The starting text has to agree with LineThickness, which also starts at 120, since the
    // handler has not run yet.
    EditThickness = DigitsEdit(TabSheet4, "EditThickness", "120");
    CheckBoxClosed = Named(new QCheckBox(QStringLiteral("闭合"), TabSheet4), "CheckBoxClosed");
    auto* vertices = Named(new QGroupBox(QStringLiteral("顶点"), TabSheet4), "GroupBoxVertex");
    ComboBoxVertNum = Named(new QComboBox(vertices), "ComboBoxVertNum");
    EditVertPosX = CoordinateEdit(vertices, "EditVertPosX");
    EditVertPosY = CoordinateEdit(vertices, "EditVertPosY");
    auto* vertexRows = new QGridLayout(vertices);
    vertexRows->addWidget(new QLabel(QStringLiteral("序号："), vertices), 0, 0);
    vertexRows->addWidget(ComboBoxVertNum, 0, 1);
    vertexRows->addWidget(new QLabel(QStringLiteral("坐标X："), vertices), 1, 0);
    vertexRows->addWidget(EditVertPosX, 1, 1);
    vertexRows->addWidget(new QLabel(QStringLiteral("mm"), vertices), 1, 2);
    vertexRows->addWidget(new QLabel(QStringLiteral("坐标Y："), vertices), 2, 0);
    vertexRows->addWidget(EditVertPosY, 2, 1);
    vertexRows->addWidget(new QLabel(QStringLiteral("mm"), vertices), 2, 2);
    ComboBoxType = Named(new QComboBox(TabSheet4), "ComboBoxType");
    // An item's position is the number ComboBoxTypeChange sends, from 0 for "一般线形" to 4 for
    // "地面洞口", so a new order here changes what the plan is told.
    for (const char* kind : {"一般线形", "平面造型", "吊顶藻井", "顶面洞口", "地面洞口"})
        ComboBoxType->addItem(QString::fromUtf8(kind));
    ButtonSelParts = Named(new QPushButton(QStringLiteral("预算项目"), TabSheet4), "ButtonSelParts");
    EditPartsName = Named(new QLineEdit(TabSheet4), "EditPartsName");
    EditPartsName->setReadOnly(true);

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("线宽："), TabSheet4), 0, 0);
    rows->addWidget(EditThickness, 0, 1);
    rows->addWidget(CheckBoxClosed, 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("物体类型"), TabSheet4), 1, 0);
    rows->addWidget(ComboBoxType, 1, 1, 1, 2);
    rows->addWidget(ButtonSelParts, 2, 0);
    rows->addWidget(EditPartsName, 2, 1, 1, 2);
    auto* page = new QVBoxLayout(TabSheet4);
    page->addLayout(rows);
    page->addWidget(vertices);
    page->addStretch();

    connect(EditThickness, &QLineEdit::textChanged, this, [this] { EditThicknessChange(); });
    connect(EditVertPosX, &QLineEdit::textChanged, this, [this] { EditVertPosXChange(); });
    connect(EditVertPosY, &QLineEdit::textChanged, this, [this] { EditVertPosYChange(); });
    // clicked and activated come from the user's own action, unlike toggled and
    // currentIndexChanged. Code that sets the box or the lists to show a line therefore sends
    // nothing back to the plan.
    connect(CheckBoxClosed, &QCheckBox::clicked, this, [this] { CheckBoxClosedClick(); });
    connect(ComboBoxVertNum, &QComboBox::activated, this, [this] { ComboBoxVertNumChange(); });
    connect(ComboBoxType, &QComboBox::activated, this, [this] { ComboBoxTypeChange(); });
    EditVertPosX->installEventFilter(this);
    EditVertPosY->installEventFilter(this);
}

// Looks at key presses in the coordinate edits before the edits do. The event is then passed on
// and not swallowed, so digits, the cursor keys and Enter still have their usual effect.
bool TFormSnapSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == EditVertPosX || watched == EditVertPosY)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == EditVertPosX)
            EditVertPosXKeyDown(key);
        else
            EditVertPosYKeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSnapSet::EditThicknessChange() { ReadWholeNumber(EditThickness, LineThickness); }

void TFormSnapSet::EditVertPosXChange() { ReadWholeNumber(EditVertPosX, VertexX); }

void TFormSnapSet::EditVertPosYChange() { ReadWholeNumber(EditVertPosY, VertexY); }

void TFormSnapSet::CheckBoxClosedClick()
{
    Host.SetVariable(protocol::movie::Closed, CheckBoxClosed->isChecked() ? "1" : "0");
}

// Splits the chosen item's text at the comma: "1200,-300" puts 1200 in the X edit and -300 in the
// Y edit. The setText calls bring VertexX and VertexY up to date through textChanged, before the
// plan is told the vertex's index, counted from 0.
void TFormSnapSet::ComboBoxVertNumChange()
{
    const int index = ComboBoxVertNum->currentIndex();
    if (index < 0)
        return;
    const QString coordinates = ComboBoxVertNum->itemData(index).toString();
    EditVertPosX->setText(coordinates.section(QLatin1Char(','), 0, 0));
    EditVertPosY->setText(coordinates.section(QLatin1Char(','), 1, 1));
    Host.SetVariable(protocol::movie::VertexFocus, platform::text::FormatInt(index));
}

void TFormSnapSet::StoreVertexText()
{
    // Both texts are stored together, whichever edit Enter was pressed in. With no vertex chosen
    // the index is -1 and nothing is stored.
    if (const int index = ComboBoxVertNum->currentIndex(); index >= 0)
        ComboBoxVertNum->setItemData(index, EditVertPosX->text() + QLatin1Char(',') + EditVertPosY->text());
}

void TFormSnapSet::EditVertPosXKeyDown(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // VertexX already holds the typed number, because textChanged ran while it was being typed.
    Host.SetVariable(protocol::movie::VertexX, platform::text::FormatInt(VertexX));
    StoreVertexText();
}

void TFormSnapSet::EditVertPosYKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    Host.SetVariable(protocol::movie::VertexY, platform::text::FormatInt(VertexY));
    StoreVertexText();
}

void TFormSnapSet::ComboBoxTypeChange()
{
    Host.SetVariable(protocol::movie::OutlineKind, platform::text::FormatInt(ComboBoxType->currentIndex()));
}

}  // namespace designer

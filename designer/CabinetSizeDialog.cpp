// The cabinet size dialog.
#include "designer/CabinetSizeDialog.h"

#include "designer/FormParts.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/text/Numbers.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace designer {

namespace {

// The range must be set before the value: a new spin box stops at 99 and would cut 2400 down to
// that. A value outside 1 to maximum is moved to the nearer end.
QSpinBox* SizeBox(QWidget* parent, const char* name, int maximum, int value)
{
    auto* box = Named(new QSpinBox(parent), name);
    box->setRange(1, maximum);
    box->setValue(value);
    return box;
}

// Fractions are dropped, so "18.5" gives 18. The fallback stands in only for an empty value.
int SelectionSize(std::string_view selection, std::string_view key, int fallback)
{
    const std::string value = GetKeyValue(key, selection);
    return value.empty() ? fallback : static_cast<int>(platform::text::ParseDouble(value));
}

// A variable of the reported cabinet ("Params": "NickName,Name,Value,..." joined by ";"), else the
// fallback.
int ReportedSize(std::string_view report, std::string_view nick, int fallback)
{
    for (const std::string& variable : SplitText(GetKeyValue("Params", report), ";")) {
        const StringList fields = SplitText(variable, ",");
        // The first variable with this symbol and a value wins; one with an empty value is passed
        // over and the search goes on.
        if (fields.size() >= 3 && fields[0] == nick && !fields[2].empty())
            return static_cast<int>(platform::text::ParseDouble(fields[2]));
    }
    return fallback;
}

// A part's selection carries its cabinet's sizes as "CabinetSize" (width, depth, height,
// thickness): the dialog shows those, as the whole cabinet's own selection does.
std::string CabinetSizes(std::string_view selection)
{
    if (SelectsWholeCabinet(selection))
        return std::string(selection);
    const StringList sizes = SplitText(GetKeyValue("CabinetSize", selection), ",");
    // With fewer than four sizes the part's own selection is used as it is.
    if (sizes.size() < 4)
        return std::string(selection);
    // Rewritten under the keys the constructor reads, with depth as "length": "1200,600,2400,18"
    // becomes "width=1200&length=600&height=2400&ThickNess=18".
    return "width=" + sizes[0] + "&length=" + sizes[1] + "&height=" + sizes[2] + "&ThickNess=" + sizes[3];
}

}  // namespace

bool SelectsWholeCabinet(std::string_view selection)
{
    return GetKeyValue("ClassName", selection) == "ComposeGroup" && !GetKeyValue("NodeID", selection).empty();
}

CabinetSizeDialog::CabinetSizeDialog(std::string_view picked, std::string_view report, QWidget* parent)
    : QDialog(parent)
{
    const std::string selection = CabinetSizes(picked);
    const auto size = [&](const char* nick, const char* key, int fallback) {
        // The report's variable comes before the selection's size, and that before the fixed
        // fallback: with W 1500 reported and width 1200 selected, the box starts at 1500.
        return ReportedSize(report, nick, SelectionSize(selection, key, fallback));
    };
    setObjectName(QStringLiteral("CabinetSizeDialog"));
    setWindowTitle(QStringLiteral("柜体尺寸"));
    auto* rows = new QFormLayout(this);
    // Its size is its contents': a window manager then offers no resizing edge below the buttons.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    EditWidth = SizeBox(this, "EditWidth", 20000, size("W", "width", 1200));
    EditHeight = SizeBox(this, "EditHeight", 6000, size("H", "height", 2400));
    EditDepth = SizeBox(this, "EditDepth", 3000, size("D", "length", 600));
    EditThickNess = SizeBox(this, "EditThickNess", 100, size("T", "ThickNess", 18));
    rows->addRow(QStringLiteral("宽度（mm）："), EditWidth);
    rows->addRow(QStringLiteral("高度（mm）："), EditHeight);
    rows->addRow(QStringLiteral("深度（mm）："), EditDepth);
    rows->addRow(QStringLiteral("板厚（mm）："), EditThickNess);
    // The starting value is read back from the box, after its range was applied. A width of 25000
    // thus counts as shown at 20000 and is not sent unless the user changes it.
    for (auto [key, box] : {std::pair{"Width", EditWidth}, std::pair{"Height", EditHeight},
                            std::pair{"Depth", EditDepth}, std::pair{"ThickNess", EditThickNess}})
        fields.push_back({key, box, box->value()});
    auto* buttons = AddOkCancelButtons(this, rows);
    ButtonOk = Named(buttons->button(QDialogButtonBox::Ok), "ButtonOk");
    ButtonOk->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
}

// Apply is called only when something changed, and its false keeps the dialog open. With no
// change, or with no Apply set, the dialog simply closes.
void CabinetSizeDialog::accept()
{
    const CabinetAnswers answers = Answers();
    // Refused, the dialog stays as the user left it.
    if (answers.empty() || !Apply || Apply(answers))
        QDialog::accept();
}

// Compares each box with its starting value, so changing only the height from 2400 to 2300 gives
// the single pair "Height", "2300". A value changed and then put back gives nothing.
CabinetAnswers CabinetSizeDialog::Answers() const
{
    CabinetAnswers answers;
    for (const Field& field : fields)
        if (field.box->value() != field.shown)
            answers.emplace_back(field.key, platform::text::FormatInt(field.box->value()));
    return answers;
}

}  // namespace designer

/*
 * Shows six whole-number distances in a grid of edits and, on OK, writes them all back together
 * with the code of the side whose text changed last. One table ties each edit to its caption,
 * object name, side code and field, so building, checking and storing all run over the same index.
 * Input is parsed into a scratch array first and the fields are written only after the run returns
 * Ok, so cancelling changes nothing.
 */
#include "lib3d/dialogs/CRelativePositionDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace lib3d {

platform::ui::ModalResult CRelativePositionDlg::DoModal()
{
    // The order of the table is not the order of the side codes: entry 1 is the back with code 4,
    // entry 4 the bottom with code 1. The code is therefore carried in each entry and must not be
    // replaced by the index.
    struct Side {
        const char* caption;
        const char* id;
        int side;
        int* value;
        int row;
        int column;
    };
    // Laid out as the space is seen from the front: top over bottom, left and right beside them.
    const std::array<Side, 6> sides = {{
        {"上", "1127", 0, &top, 0, 1},
        {"后", "1132", 4, &back, 0, 3},
        {"左", "1129", 2, &left, 1, 0},
        {"右", "1130", 3, &right, 1, 2},
        {"下", "1128", 1, &bottom, 2, 1},
        {"前", "1131", 5, &front, 2, 3},
    }};
    QDialog dialog;
    dialog.setObjectName("CRelativePositionDlg");
    dialog.setWindowTitle(QStringLiteral("相对位置"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    std::array<QLineEdit*, 6> edits{};
    // Starts afresh on each run, so OK without any typing stores -1 even if editedSide held a side
    // from an earlier run.
    int edited = -1;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        auto* cell = new QHBoxLayout;
        cell->addWidget(new QLabel(QString::fromUtf8(side.caption), &dialog));
        edits[i] = new QLineEdit(QString::number(*side.value), &dialog);
        edits[i]->setObjectName(side.id);
        edits[i]->setFixedWidth(70);
        cell->addWidget(edits[i]);
        grid->addLayout(cell, side.row, side.column);
        // Connected after the values are shown: only a change of the text afterwards counts.
        QObject::connect(edits[i], &QLineEdit::textChanged, &dialog, [&edited, code = side.side] { edited = code; });
    }
    layout->addLayout(grid);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    std::array<int, 6> typed{};
    // The first edit without a valid number ends the handler before accept(), so the dialog stays
    // open. By the time it is accepted, all six entries of `typed` are filled.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const std::optional<int> value = CheckIntField(*edits[i]);
            if (!value)
                return;
            typed[i] = *value;
        }
        dialog.accept();
    });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok) {
        for (std::size_t i = 0; i < sides.size(); ++i)
            *sides[i].value = typed[i];
        editedSide = edited;
    }
    return result;
}

}  // namespace lib3d

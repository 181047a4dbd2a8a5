// The name list dialog keeps a fixed frame holding its whole layout, the list and the buttons
// inside it: a resizable window gets the window manager's resize handle along its foot, which
// reads as a cut-off strip under the buttons.
#include "lib3d/dialogs/CSelectByNameDlg.h"
#include "platform/ui/ScriptedUi.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

TEST(SelectByNameDlgTest, KeepsAFixedFrameAroundTheListAndButtons)
{
    ui::ScriptedUi scripted;
    NodeArray nodes;
    CSelectByNameDlg dialog(nodes);
    for (int i = 0; i < 40; ++i)
        dialog.names.push_back("墙" + std::to_string(i));
    scripted.AnswerModal([](QDialog& shown) {
        EXPECT_EQ(shown.minimumSize(), shown.maximumSize());
        EXPECT_GE(shown.width(), 260);
        EXPECT_GE(shown.height(), 320);
        for (const QWidget* part : {static_cast<QWidget*>(shown.findChild<QListWidget*>("1007")),
                                    static_cast<QWidget*>(shown.findChild<QPushButton*>("1")),
                                    static_cast<QWidget*>(shown.findChild<QPushButton*>("2"))}) {
            if (!part) {
                ADD_FAILURE() << "a part of the dialog is missing";
                continue;
            }
            EXPECT_TRUE(shown.rect().contains(QRect(part->mapTo(&shown, QPoint()), part->size())));
        }
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
}

}  // namespace

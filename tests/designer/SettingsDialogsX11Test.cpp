// The plan settings dialogs on the X server, created by the main window on the assembled program
// folder: each page is saved as a picture in the build tree, with the bundled textures, sections
// and templates listed where a dialog lists them; likewise the select-by-name, door and window and
// wall distance dialogs, the copy, move, offset and alignment dialogs, the room and wall dialogs and the key help.
#include "designer/Umain.h"
#include "designer/Uautowallbz.h"
#include "designer/Uformalign.h"
#include "designer/Uformarraycopy.h"
#include "designer/Uformdistence.h"
#include "designer/Uformkeyhelp.h"
#include "designer/Uformringtop.h"
#include "designer/Uformroomname.h"
#include "designer/Uformwallset.h"
#include "designer/Uformwallpos.h"
#include "designer/Uformwindoor.h"
#include "designer/Uformzsline.h"
#include "designer/Uoffsetcopy.h"
#include "designer/Upasswordnew.h"
#include "designer/Uroom.h"
#include "designer/Uselbyname.h"
#include "designer/Uroompara.h"
#include "designer/Usnapset.h"
#include "designer/Utemple.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace designer {
namespace {

QString SettingsArtifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + name;
}

// Shows the dialog without a modal loop, waits until the X server shows it and saves it.
void Snap(QDialog& dialog, const QString& name)
{
    dialog.show();
    (void)tests::support::PumpUntilExposed(dialog);
    QApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    EXPECT_TRUE(picture.save(SettingsArtifact(name))) << name.toStdString();
    // Not blank: captions and controls are drawn.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50) << name.toStdString();
}

TEST(SettingsDialogsX11, EachDialogPage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain main;
    main.CreateForms();
    const std::string maps = std::string(PROGRAM_FOLDER) + "\\maps\\";

    TFormRoomPara room;
    room.ObjectPropertyText = "name=roomobj_1&rname=主卧室&bitmap=" + maps + "木地板.jpg&wbitmap=" + maps
                              + "浅灰乳胶漆.jpg&tbmpc=15790320&yaoxian=1&yaoh=80&yaoz=900&ybitmap=" + maps
                              + "文化石.jpg&twoside=0&w1bitmap=" + maps
                              + "米色瓷砖.jpg&wallthick=240&ththick=200&thdepth=650&thcao=1&topline=1";
    const char* roomTabs[] = {"roompara-floor.png", "roompara-wall.png", "roompara-outer-wall.png", "roompara-top.png"};
    room.show();
    for (int tab = 0; tab < 4; ++tab) {
        room.PageControl1->setCurrentIndex(tab);
        Snap(room, QString::fromLatin1(roomTabs[tab]));
    }
    room.hide();

    TFormSnapSet& settings = *main.FormSnapSet;
    const char* settingsPages[] = {"snapset-grid.png", "snapset-general.png", "snapset-shop.png"};
    for (int page = 0; page < 3; ++page) {
        for (int other = 0; other < 3; ++other)
            settings.SetTabVisible(settings.PageControl1->widget(other), other == page);
        Snap(settings, QString::fromLatin1(settingsPages[page]));
        settings.hide();
    }

    TFormTemple& temple = *main.FormTemple;
    temple.RoomList = "rname=客厅&target=地面#1!rname=卧室&target=地面#2!rname=餐厅&target=地面#3";
    Snap(temple, QStringLiteral("temple.png"));
    EXPECT_EQ(temple.ListViewNodePic->rowCount(), 3);
    EXPECT_EQ(temple.ListViewTemples->count(), 2) << "the bundled templates";
    temple.hide();

    Snap(*main.FormRingTop, QStringLiteral("ringtop.png"));
    main.FormRingTop->hide();

    TFormZsline& zsline = *main.FormZsline;
    zsline.SectionFolder = std::string(PROGRAM_FOLDER) + "\\sects";
    Snap(zsline, QStringLiteral("zsline-sects.png"));
    EXPECT_EQ(zsline.ListViewEdge->count(), 3) << "the bundled mouldings";
    zsline.hide();
    zsline.SectionFolder = std::string(PROGRAM_FOLDER) + "\\sects\\wdframe";
    Snap(zsline, QStringLiteral("zsline-wdframe.png"));
    EXPECT_EQ(zsline.ListViewEdge->count(), 2) << "the bundled door frames";
    zsline.hide();

    for (const auto& record : ui.Records())
        ADD_FAILURE() << "unexpected message: " << record.message.text;
    platform::fs::SetProgramFolder(previousFolder);
}

TEST(SettingsDialogsX11, PlanObjectDialogs)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain main;
    main.CreateForms();

    main.PlanSide.ObjectNameList = {"name1=roomobj_1&visible1=true&parent1=0", "name2=沙发&file2=c:\\m\\sofa.c3d&parent2=1",
                           "name3=标注1&parent3=0"};
    Snap(*main.FormSelByName, QStringLiteral("selbyname.png"));
    EXPECT_EQ(main.FormSelByName->ListViewNodePic->topLevelItemCount(), 3);
    main.FormSelByName->hide();

    main.FormWindoor->WindoorText =
        "target=door_1&width=900&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=0&disleft=300&disright=1200";
    Snap(*main.FormWindoor, QStringLiteral("windoor.png"));
    main.FormWindoor->hide();

    main.FormWallPos->PositionText = "back=1000&front=1400&left=500&width=800&length=600";
    Snap(*main.FormWallPos, QStringLiteral("wallpos.png"));
    main.FormWallPos->hide();

    const std::pair<QDialog*, const char*> editDialogs[] = {{main.FormDistence.get(), "distence.png"},
                                                            {main.FormArrayCopy.get(), "arraycopy.png"},
                                                            {main.FormOffset.get(), "offset.png"},
                                                            {main.FormAlign.get(), "align.png"},
                                                            {main.FormRoom.get(), "room.png"},
                                                            {main.FormWallSet.get(), "wallset.png"},
                                                            {main.FormRoomName.get(), "roomname.png"},
                                                            {main.FormKeyHelp.get(), "keyhelp.png"}};
    for (const auto& [dialog, picture] : editDialogs) {
        Snap(*dialog, QString::fromLatin1(picture));
        dialog->hide();
    }
    TFormAutoWallBz autoWallBz;
    autoWallBz.Side = 2;
    Snap(autoWallBz, QStringLiteral("autowallbz.png"));

    for (const auto& record : ui.Records())
        ADD_FAILURE() << "unexpected message: " << record.message.text;
}

}  // namespace
}  // namespace designer

// Doors dropped onto a wardrobe through libquva3d.so's exports on a real X server, as the design
// program sends them: a click on the living room's north wall gives its id, scene command 5143
// builds the bundled open wardrobe against it, and 5142 drops the bundled sliding or hinged door
// template (its leaves given a wood colour) at a point on its front, the count dialog answered
// with OK. The leaves then stand in front of the carcass: the frame changes where the wardrobe
// stands and nowhere else, and the saved wardrobe holds the new doors. The frames are kept as
// artifacts ("artifacts/door-placement-*.png").
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "tests/lib3d/cabinet/realise/WardrobeX11Support.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lib3d::test::Quva3d;
using lib3d::test::kPlannedWardrobe;
using lib3d::test::LibraryCommand;
using lib3d::test::PendingHostText;
using lib3d::test::Occurrences;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;

// The bundled open wardrobe: its back board at the back and a track space at the front.
constexpr const char* kOpenCarcass = "\\定制产品\\整体衣柜\\无门衣柜.xml";

class DoorPlacementX11Test : public lib3d::test::WardrobeX11Fixture {
protected:
    void SetUp() override
    {
        WardrobeX11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The door leaves in a wood colour of their own, as a shop's door templates have them: the
        // bundled ones take the default grey of the carcass behind them.
        QImage wood(64, 64, QImage::Format_RGB32);
        wood.fill(QColor(0xb0, 0x78, 0x40));
        const std::filesystem::path woodFile = folder.Path() / "定制产品" / "柜门" / "木纹.jpg";
        ASSERT_TRUE(wood.save(QString::fromStdString(woodFile.string())));
        for (const char* door : {"\\定制产品\\柜门\\移门\\移门.xml", "\\定制产品\\柜门\\掩门\\掩门.xml"}) {
            std::string xml = platform::fs::ReadFile(folder.OnDisk(door).string()).value_or("");
            const std::string leaf = "<Object class=\"panel\" Name=\"门芯\">";
            for (std::size_t at = xml.find(leaf); at != std::string::npos; at = xml.find(leaf, at + 1))
                xml.insert(at + leaf.size(), "<Material imagefile=\"" + woodFile.string() + "\" width=\"600\" height=\"600\"/>");
            (void)folder.WriteBytes(door, xml);
        }
        flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt").value_or("");
        ASSERT_FALSE(flat.empty());
        // Whatever the library asks is answered as a user would: the count with OK, and a
        // notice, which none of these steps should bring, noted and closed.
        library.ConfirmAll();
    }

    // The id of the node a left click at the point selects, from the selection text it posts.
    std::string ClickedNodeId(QPoint at)
    {
        Click(at, Qt::LeftButton);
        return lib3d::GetRecordValue("NodeID", PendingHostText());
    }

    // Scene command 5142 with the cursor at the point.
    bool DropDoor(QPoint at, const char* templatePath)
    {
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        return LibraryCommand(5142, templatePath) == 1;
    }

    // The saved wardrobe's composition file: its text.
    std::string SavedWardrobe()
    {
        const std::filesystem::path file = folder.Path() / "qvd" / "doors.qv3d";
        std::filesystem::create_directories(file.parent_path());
        std::string path = file.string();
        if (Quva3d().MainCommand(4216, path.data()) != 1)
            return {};
        const std::string text = lib3d::TextFromGbk(platform::fs::ReadFile(path).value_or(""));
        const std::size_t record = text.find("name=ComposeGroup");
        if (record == std::string::npos)
            return {};
        const std::string xmlFile = lib3d::GetRecordValue("XmlFile", text.substr(record, text.find('!', record) - record));
        return platform::fs::ReadFile(xmlFile).value_or("");
    }

    std::string flat;
    tests::support::LibraryDialogAnswerer library;
};

TEST_F(DoorPlacementX11Test, DroppedDoorLeavesStandInFrontOfTheCarcass)
{
    struct Case {
        const char* kind;
        const char* templatePath;
    };
    for (const Case c : {Case{"移门", "\\定制产品\\柜门\\移门\\移门.xml"}, Case{"掩门", "\\定制产品\\柜门\\掩门\\掩门.xml"}}) {
        SCOPED_TRACE(c.kind);
        // Where the wardrobe shows: the wall above it is the north wall.
        ASSERT_EQ(Quva3d().Show3dScene((flat + "!").c_str(), 0, 0), 1);
        const QImage room = Frame("door-placement-room.png");
        ASSERT_EQ(Quva3d().Show3dScene((flat + "!" + kPlannedWardrobe + "!").c_str(), 0, 0), 1);
        const QRect planned = ChangedBox(room, Frame("door-placement-planned.png"));
        ASSERT_GT(planned.width(), 40);
        ASSERT_EQ(Quva3d().Show3dScene((flat + "!").c_str(), 0, 0), 1);
        // Beside the wardrobe, half way up, the wall shows between it and the room's side wall.
        const std::string wall = ClickedNodeId({std::max(planned.left() - 15, 2), planned.center().y()});
        ASSERT_FALSE(wall.empty());

        // The carcass against that wall, 1 m from its west end.
        ASSERT_EQ(LibraryCommand(5143, "WallNodeID=" + wall + "&XmlFile=" + kOpenCarcass +
                                        "&PosType=1&Distance=1000&Width=1800"),
                  1);
        ASSERT_TRUE(library.messages.empty()) << library.messages.front();
        const QImage carcass = Frame(std::string("door-placement-carcass-") + c.kind + ".png");
        const QRect wardrobe = ChangedBox(room, carcass);
        ASSERT_GT(wardrobe.width(), 40);
        ASSERT_EQ(Occurrences(SavedWardrobe(), "GoodsType=\"" + std::string(c.kind) + "\""), 0);

        library.asked.clear();
        EXPECT_TRUE(DropDoor({wardrobe.center().x(), wardrobe.top() + wardrobe.height() * 2 / 5}, c.templatePath));
        EXPECT_EQ(library.asked, std::vector<std::string>{"输入数量"});
        EXPECT_TRUE(library.messages.empty()) << library.messages.front();
        const QImage doors = Frame(std::string("door-placement-doors-") + c.kind + ".png");
        // The leaves cover the open carcass; the room around it stays as it was.
        EXPECT_GT(ChangedShareAround(carcass, doors, wardrobe, true), 0.2);
        EXPECT_LT(ChangedShareAround(carcass, doors, wardrobe.adjusted(-8, -8, 8, 8), false), 0.01);
        EXPECT_GE(Occurrences(SavedWardrobe(), "GoodsType=\"" + std::string(c.kind) + "\""), 2);
    }
}

}  // namespace

// The realisation shows the user nothing itself: what it has to tell reaches its host as a value,
// with the text, caption and icon the user reads.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/DoorBays.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/session/SessionCabinetHost.h"

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace lib3d::test {
namespace {

// The session's host, keeping the notices instead of showing them.
class NoticeKeepingHost final : public SessionCabinetHost {
public:
    using SessionCabinetHost::SessionCabinetHost;
    // Appends in the order of telling, which the comparison at the end of each case relies on.
    void Tell(CabinetNotice notice) override { told.push_back(std::move(notice)); }

    std::vector<CabinetNotice> told;
};

using Told = std::tuple<std::string, std::string, CabinetNotice::Icon>;
using CabinetNoticesTest = CabinetTreeTest;

TEST_F(CabinetNoticesTest, TheRealisationTellsItsHostAndShowsNothing)
{
    BuildPlan();
    NoticeKeepingHost host(controller.session);
    CabinetRealiser realiser(host, Lists(), controller.session.cabinet.Model());
    using enum CabinetNotice::Icon;
    struct Case {
        const char* name;
        // Runs only inside the loop and captures by reference, so the host, the realiser and the
        // fixture must outlive the table.
        std::function<void()> act;
        std::vector<Told> told;
    };
    const Case cases[] = {
        {"a part whose model file is missing",
         [&] {
             // One missing file gives two notices, first the path that was not found, then the
             // name of the part that failed.
             CGuiGroup& group = AddGroup(AddComposition(), "柜");
             AddPart(group, "背板");
             AddModel(group, "抽屉拉手", "/nowhere/无.3ds");
             (void)realiser.RealiseCabinetGroup(group, false);
         },
         {{"/nowhere/无.3ds文件未找到.", "提示", None}, {"抽屉拉手", "失败", None}}},
        {"a partition behind no joint",
         [&] {
             CComposeGroup& composition = AddComposition();
             CGuiGroup& body = AddGroup(composition, "柜体");
             // AddGroup makes groups 600 wide, so the body is widened to hold three 18 mm sides at
             // 0, 591 and 1182: the last ends at 1200 and the middle one is centred on 600, giving
             // two bays.
             body.placement.SizeX = 1200;
             AddPart(body, "左侧板", 18, 600, 2400);
             AddPart(body, "中侧板", 18, 600, 2400).placement.PositionX = 591;
             AddPart(body, "右侧板", 18, 600, 2400).placement.PositionX = 1182;
             EXPECT_FALSE(AlignPartitionsToJoints(realiser, composition, {}));
         },
         {{"柜门的门缝对不上柜体的中侧板：柜门的扇数少于柜体的开间数，中侧板留在原处。", "提示", None}}},
        {"a wardrobe for a wall that is not there",
         [&] { EXPECT_FALSE(CreateWardrobeFromTemplate(realiser, "WallNodeID=987654", PROGRAM_FOLDER)); },
         {{"未找到附着墙体。", "软件提示", Information}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one host; without this a case would also see the notices of those before
        // it.
        host.told.clear();
        c.act();
        std::vector<Told> told;
        for (const CabinetNotice& notice : host.told)
            told.emplace_back(notice.text, notice.caption, notice.icon);
        EXPECT_EQ(told, c.told);
        // A box shown directly would appear here instead of in the host's list.
        EXPECT_TRUE(Messages().empty());
    }
}

}  // namespace
}  // namespace lib3d::test

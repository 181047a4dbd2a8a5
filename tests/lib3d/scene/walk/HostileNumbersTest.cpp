// Scene descriptions with absurd numbers (huge, infinite, not a number) build in bounded time
// and memory: every number read for geometry is finite and within reach of a real plan.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/GeometryRecords.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"

#include <cmath>

namespace {

using namespace lib3d;

class HostileNumbersTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
    }
};

const std::string kRoom = "name=地面#1&array=0,0;200,0;200,150;0,150&area=30000&zpos=0&topzpos=2800!";

// The work a scene costs: the vertices of every node's mesh.
std::size_t SceneVertices(const CSceneController& controller)
{
    std::size_t count = 0;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (irr::scene::IMesh* mesh = NodeMesh(node))
            for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
                count += mesh->getMeshBuffer(i)->getVertexCount();
    return count;
}

std::string Repeated(const std::string& record, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += record + "!";
    return text;
}

TEST_F(HostileNumbersTest, AbsurdSizesCostNoMoreThanSoundOnes)
{
    const std::string wall = "name=自由墙#1&qv2dname=墙A&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200"
                             "&pr2y=0&length=10&xpos=100&ypos=-5&rot=0&zheight=2800&zpos=0&twoside=1&holedata=";
    const std::string circle = "name=圆形吊顶#1&type=1&xpos=275&ypos=75&width=80&length=80&zheight=100&zpos=2700";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"huge opening", wall + "height=5e10,width=5e10,xpos=0,inx=0,outx=0,zpos=0"},
        {"opening beyond int", wall + "height=2100,width=3e12,xpos=0,inx=0,outx=0,zpos=0"},
        {"opening of nan", wall + "height=nan,width=nan,xpos=nan,inx=nan,outx=inf,zpos=-inf"},
        {"circles of nan", Repeated(circle + "&radius=nan", 10)},
        {"circle beyond long long", circle + "&radius=1e18"},
        {"circle far away", "name=圆形吊顶#1&type=1&xpos=1e300&ypos=-1e300&radius=40&width=1e300&length=inf"
                            "&zheight=nan&zpos=1e308"},
        {"walls of nan", "name=自由墙#1&pl1x=nan&pl1y=inf&pr1x=1e300&pr1y=-1e300&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
                         "&length=nan&zheight=1e300&zpos=nan"},
        {"rooms of nan", "name=地面#1&array=0,0;nan,0;1e300,inf;0,-1e300&area=1e300&topzpos=nan"},
    };
    // The same records with sound numbers set the measure: an absurd number may drop a piece but
    // never multiply the geometry (a circle of 1e18 cut into segments by its length would).
    const std::string sound = wall + "height=2100,width=900,xpos=0,inx=0,outx=0,zpos=0!" +
                              Repeated(circle + "&radius=40", 10);
    // A sound room first: a scene without one places no camera.
    ASSERT_TRUE(ShowHostScene(Controller(), kRoom + sound, 0, 0));
    const std::size_t measure = SceneVertices(Controller());
    ASSERT_GT(measure, 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ShowHostScene(Controller(), kRoom + c.text, 0, 0));
        EXPECT_LE(SceneVertices(Controller()), 2 * measure);
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList) {
            const irr::core::vector3df p = node->getAbsolutePosition();
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << node->getName();
        }
    }
}

}  // namespace

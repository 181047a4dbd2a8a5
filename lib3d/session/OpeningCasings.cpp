// Door and window casings swept round their openings.
#include "lib3d/session/OpeningCasings.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/session/SceneSession.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>

namespace lib3d {

namespace {

// `LoadShapeTemplate`: the product code ("pid") of the section's profile; "" without one.
std::string SectionProductCode(std::string_view path)
{
    // A path that does not resolve, a file that does not load and a document without the element
    // all give an empty code; CreateCasingNode then leaves the casing without an Info text.
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return {};
    const platform::xml::LoadResult loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok())
        return {};
    // The first "qvshapes" at any depth of the document is taken.
    const pugi::xml_node shapes = platform::xml::SelectFirst(loaded.document->dom, "//qvshapes").node;
    return shapes ? platform::xml::AttrText(shapes, "pid") : std::string();
}

// The handle is written as a signed number; CreateOpeningCasing puts it at the end of the casing's
// name to tie it to its door or window.
std::string NodeIdText(const SceneSession& session, irr::scene::ISceneNode& node)
{
    return platform::text::FormatInt(static_cast<int>(session.engine->Extras().Nodes().HandleOf(&node).v));
}

}  // namespace

std::string CasingInfoText(std::string_view sectionFile, std::string_view productCode, bool window)
{
    // The same code fills both PartsNumber and pid. A window gets CompID 9 with LineType 1, a door
    // CompID 10 with LineType 0.
    const std::string code(productCode);
    return "PartsName=" + GetFileBaseName(sectionFile) + "&PartsNumber=" + code + "&pid=" + code
           + "&SubType=0&PMTypeName=装饰线&PSTypeName=门窗套&CompID=" + (window ? "9" : "10")
           + "&LineType=" + (window ? "1" : "0");
}

irr::scene::ISceneNode* CreateCasingNode(SceneSession& session, std::string_view sectionFile, float width,
                                         float height, float casingWidth, float sectionHeight, bool window,
                                         const irr::core::vector3df& position, const irr::core::vector3df& rotation)
{
    if (!session.engine)
        return nullptr;
    std::string path(sectionFile);
    // The path is replaced, not just tried, so the product code and the SectFile entry below come
    // from the file that was really loaded.
    if (!platform::fs::Exists(path))
        path = platform::fs::ProgramPath("\\sects\\") + GetFileNamePart(sectionFile);
    CLoftObject loft;
    if (!loft.LoadSectionFile(path))
        return nullptr;
    loft.Yside = 0;
    loft.Xside = -1;
    loft.Offset = 0.1f;
    // The path is centred on x = 0 and starts at y = 0, so the node's position is the middle of
    // the opening's lower edge. A width of 90 and a height of 210 give (-45, 0), (-45, 210), (45,
    // 210), (45, 0); closing it adds a window's fourth side along the bottom.
    const float half = width / 2;
    loft.PathPoints.Points = {{-half, 0, 0}, {-half, height, 0}, {half, height, 0}, {half, 0, 0}};
    loft.PathPoints.Closed = window ? 1 : 0;  // a door's casing stays open at the floor
    loft.SectWidth = casingWidth;
    loft.SectHeight = sectionHeight;
    const LoftMesh built = loft.BuildMesh();
    if (!built.mesh)
        return nullptr;
    irr::scene::IMesh* mesh = built.mesh->getMesh(0);
    // The mesh belongs to the built result, which ends with this call; the cache takes a reference
    // of its own to keep it.
    session.document.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh)});
    quvavr::MeshNode* node = quvavr::AddMeshNode(session.engine->Scene(), mesh, nullptr, -1);
    if (!node)
        return nullptr;
    // The node and the built mesh may differ in their number of materials; the smaller count keeps
    // the copy inside both.
    const std::size_t count = std::min(node->Materials().size(), built.materials.size());
    std::copy_n(built.materials.begin(), count, node->Materials().begin());
    node->setPosition(position);
    node->setRotation(rotation);
    quvavr::SetNodeKind(node, window ? NodeKindWindowCasing : NodeKindDoorCasing);
    if (const std::string code = SectionProductCode(path); !code.empty())
        quvavr::SetNodeText(node, "Info", CasingInfoText(path, code, window));
    // Keeps the sweep's settings and its section file with the node as text.
    quvavr::SetNodeText(node, "ObjData", loft.ToText() + "&SectFile=" + path);
    return node;
}

irr::scene::ISceneNode* FindOpeningFaceNode(const SceneSession& session, irr::scene::ISceneNode& node)
{
    // Irrlicht refreshes absolute transforms when it animates the scene, so a node moved since
    // then would give an old world box. Both sides of the test are updated first.
    node.updateAbsolutePosition();
    const irr::core::aabbox3df box = WorldBox(node);
    for (irr::scene::ISceneNode* candidate : session.document.nodeList) {
        if (!candidate || quvavr::GetNodeKind(candidate) != NodeKindOpeningFace
            || std::string_view(candidate->getName()).find("洞口面") == std::string_view::npos)
            continue;
        candidate->updateAbsolutePosition();
        // Closed intervals: boxes that only touch meet too.
        if (WorldBox(*candidate).intersectsWithBox(box))
            return candidate;
    }
    return nullptr;
}

irr::scene::ISceneNode* CreateOpeningCasing(SceneSession& session, irr::scene::ISceneNode& node,
                                            std::string_view sectionFile, float casingWidth, bool useNodeFrame)
{
    // Whatever IsDoorNode does not accept is treated as a window and gets a closed, four-sided
    // casing.
    const bool window = !IsDoorNode(node);
    irr::core::vector3df size = protocol::MmToScene(GetNodeSize(node));  // width, depth, height
    irr::scene::ISceneNode* face = FindOpeningFaceNode(session, node);
    // Without an opening face the node's own size stays in use, and the placing below falls back
    // to the node in the same way.
    if (!useNodeFrame && face)
        size = protocol::MmToScene(GetNodeSize(*face));
    const float depth = size.Y;
    irr::scene::ISceneNode* casing =
        CreateCasingNode(session, sectionFile, size.X, size.Z, casingWidth, depth + 0.5f, window, {}, {});
    if (!casing)
        return nullptr;
    // The section is built 0.5 deeper than the opening and stretched along z to 0.6 deeper. With a
    // depth of 20 it is 20.5, scaled by 20.6 / 20.5 to 20.6, so the casing stands out from the
    // opening.
    casing->setScale({1.0f, 1.0f, (depth + 0.6f) / (depth + 0.5f)});
    if (useNodeFrame || !face) {
        casing->setPosition(node.getPosition());
        casing->setRotation(node.getRotation());
    } else {
        const irr::core::vector3df centre = NodeBoxCentre(*face);
        // The sweep starts at y = 0, so the casing takes the bottom of the face's box for its
        // height and the face's centre only for x and z.
        casing->setPosition({centre.X, WorldBox(*face).MinEdge.Y, centre.Z});
        casing->setRotation(face->getRotation());
    }
    const auto source = quvavr::NodeMaterials(&node);
    if (!source.empty())
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(casing)) {
            // The assignment below replaces the whole material, so the casing's own picture size
            // is saved first and put back after it. A node without materials leaves the casing
            // with those of its section.
            const std::uint32_t pictureWidth = material.PictureWidth;
            const std::uint32_t pictureHeight = material.PictureHeight;
            material = source[0];
            material.PictureWidth = pictureWidth;
            material.PictureHeight = pictureHeight;
            material.KeepPictureSize = true;
            material.SpecularColor = irr::video::SColor(0xFFFFFFFFu);
        }
    casing->setName(("门窗套" + NodeIdText(session, node)).c_str());
    // CreateCasingNode leaves its node unlisted, so the casing joins the node list here, once it
    // is placed, dressed and named.
    session.document.nodeList.push_back(casing);
    return casing;
}

}  // namespace lib3d

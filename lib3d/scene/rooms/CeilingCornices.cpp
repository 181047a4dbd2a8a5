// Cornices swept from section files.
#include "lib3d/scene/rooms/CeilingCornices.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/fs/Files.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <optional>
#include <string>

namespace lib3d {
namespace {

// Pixel size of a picture file, read from its header; nothing when it cannot be read. The bytes
// are read first: Qt's reader opening the name would wait on a FIFO for good.
std::optional<QSize> PictureSize(std::string_view path)
{
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    // fromRawData does not copy, so `bytes` has to outlive both `data` and the buffer. Being
    // declared first, it is destroyed last.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    // Qt gives an invalid size of -1 x -1 when the header cannot be read. Refusing 0 as well lets
    // ApplySectionPicture divide by the height.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

}  // namespace

// Resolves the section file, hands path, size and side to a loft, and turns the swept mesh into a
// listed node. The loft builders leave PathPoints as given, so the text written at the end holds
// the caller's outline, repeated points included.
irr::scene::ISceneNode* BuildCeilingCornice(SceneBuild& context, const PointList& points, float y,
                                            float sectionWidth, float sectionHeight, std::string_view sectionFile,
                                            bool closed, int side, bool smooth)
{
    std::string path(sectionFile);
    if (!platform::fs::Exists(path))
        path = context.moduleFolder + "\\sects\\" + GetFileNamePart(sectionFile);
    CLoftObject loft;
    if (!loft.LoadSectionFile(path))
        return nullptr;
    loft.PathPoints.Points = points;
    loft.PathPoints.Closed = closed ? 1 : 0;
    loft.SectWidth = sectionWidth;
    loft.SectHeight = sectionHeight;
    loft.Xside = side;
    // The two sweeps differ in slot count: the smooth one makes a single buffer, the other one per
    // segment plus two end caps when the path is open and the section can be triangulated.
    const LoftMesh built = smooth ? loft.BuildContinuousMesh() : loft.BuildMesh();
    irr::scene::IMesh* mesh = built.mesh->getMesh(0);
    CacheSceneMesh(context.document, mesh);

    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh, nullptr, -1, {0.0f, y, 0.0f});
    if (!node)
        return nullptr;
    // Slot i of the node belongs to buffer i of the mesh, and the loft lists its materials in that
    // same order. The smaller count keeps the copy inside both lists.
    const std::size_t count = std::min(node->Materials().size(), built.materials.size());
    std::copy_n(built.materials.begin(), count, node->Materials().begin());
    quvavr::SetNodeKind(node, NodeKindCrownLine);
    context.AddToNodeList(node);
    node->setName(("天花角线" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    // SectFile records the path that was really loaded, which may be the one under the program
    // folder, so a rebuild starts from the same file.
    quvavr::SetNodeText(node, "ObjData", loft.ToText() + "&SectFile=" + path);
    return node;
}

void ApplySectionPicture(SceneBuild& context, irr::scene::ISceneNode* cornice, std::string_view sectionFile,
                         float sectionHeight)
{
    const std::string picture = GetFolderPart(sectionFile) + "\\" + GetFileBaseName(sectionFile) + ".bmp";
    auto materials = quvavr::NodeMaterials(cornice);
    if (const std::optional<QSize> size = platform::fs::Exists(picture) ? PictureSize(picture) : std::nullopt) {
        const float height = protocol::SceneToMm(sectionHeight);
        // The picture is fitted by height and its width follows from the pixel aspect. A 200 x 100
        // pixel picture on a section 1.5 units high is 150 mm high and 300 mm wide.
        const float width = height * static_cast<float>(size->width()) / static_cast<float>(size->height());
        for (std::size_t i = 0; i < materials.size(); ++i) {
            SetNodeMaterialTexture(cornice, static_cast<int>(i), picture);
            FitTextureToBitmap(cornice, static_cast<irr::u32>(i), width, height, 0.0f, 0.0f, context.document.sceneMode);
        }
    }
    for (quvavr::SMaterial& material : materials)
        material.Shininess = 20.0f;
}

}  // namespace lib3d

// The scene controller: a picture of some nodes alone, drawn into a render target with a camera
// of its own and lit as the view lights them, so that the view and its window stay as they are.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/viewer/ViewPictures.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <IImage.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace lib3d {

namespace {

using irr::core::vector3df;

constexpr irr::u32 PictureHeight = 256;
constexpr irr::u32 MaxPictureWidth = 512;

// The nodes' world box.
irr::core::aabbox3df BoxOf(std::span<irr::scene::ISceneNode* const> nodes)
{
    irr::core::aabbox3df box;
    bool first = true;
    for (irr::scene::ISceneNode* node : nodes) {
        node->updateAbsolutePosition();
        const irr::core::aabbox3df own = node->getTransformedBoundingBox();
        if (first)
            box = own;
        else
            box.addInternalBox(own);
        first = false;
    }
    return box;
}

// What a picture changes of the scene for its one drawing, and puts back: every other listed node
// hidden by its materials (a lamp's light stays, as a node hidden itself would take it along), no
// selection marks, no sky.
class PictureStage {
public:
    PictureStage(SceneDocument& document, std::span<irr::scene::ISceneNode* const> shown)
        : skyBox(document.skyBox)
    {
        const std::unordered_set<irr::scene::ISceneNode*> kept(shown.begin(), shown.end());
        std::unordered_set<irr::scene::ISceneNode*> listed;
        for (irr::scene::ISceneNode* node : document.nodeList) {
            listed.insert(node);
            Node& saved = Unmark(node);
            if (kept.contains(node))
                continue;
            for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
                saved.hidden.push_back(material.Hidden);
                material.Hidden = true;
            }
        }
        for (irr::scene::ISceneNode* node : kept)
            if (!listed.contains(node))
                (void)Unmark(node);
        skyShown = skyBox && skyBox->isVisible();
        if (skyBox)
            skyBox->setVisible(false);
    }
    ~PictureStage()
    {
        for (const Node& saved : nodes) {
            quvavr::SetNodeSelected(saved.node, saved.selected);
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(saved.node);
            for (std::size_t i = 0; i < saved.hidden.size() && i < materials.size(); ++i)
                materials[i].Hidden = saved.hidden[i];
        }
        if (skyBox)
            skyBox->setVisible(skyShown);
    }
    PictureStage(const PictureStage&) = delete;
    PictureStage& operator=(const PictureStage&) = delete;

private:
    struct Node {
        irr::scene::ISceneNode* node;
        std::uint8_t selected;
        std::vector<bool> hidden;  // empty for a node shown
    };
    Node& Unmark(irr::scene::ISceneNode* node)
    {
        Node& saved = nodes.emplace_back(Node{node, quvavr::GetNodeSelected(node), {}});
        quvavr::SetNodeSelected(node, 0);
        return saved;
    }
    std::vector<Node> nodes;
    irr::scene::ISceneNode* skyBox;
    bool skyShown = false;
};

// The camera the view looks at the scene from: its main camera, else the active one.
const irr::scene::ICameraSceneNode* ViewCamera(const SceneDocument& document, irr::scene::ISceneManager& scene)
{
    return document.mainCamera ? document.mainCamera : scene.getActiveCamera();
}

// The render target's pixels, opaque, top row first.
QImage PictureOf(irr::video::IVideoDriver& driver, irr::video::ITexture& target)
{
    const irr::core::dimension2du size = target.getSize();
    const quvavr::IrrPtr<irr::video::IImage> image(driver.createImage(&target, {0, 0}, size));
    if (!image)
        return {};
    QImage picture(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    for (irr::u32 y = 0; y < size.Height; ++y)
        for (irr::u32 x = 0; x < size.Width; ++x)
            picture.setPixel(static_cast<int>(x), static_cast<int>(y), image->getPixel(x, y).color | 0xFF000000u);
    return picture;
}

}  // namespace

bool CSceneController::SaveNodesPicture(std::span<irr::scene::ISceneNode* const> nodes, vector3df toward,
                                        std::string_view path)
{
    toward.Y = 0.0f;
    if (!engine || nodes.empty() || toward.getLength() == 0.0f || !engine->MakeContextCurrent())
        return false;
    irr::video::IVideoDriver& driver = engine->Driver();
    irr::scene::ISceneManager& scene = engine->Scene();
    if (!driver.queryFeature(irr::video::EVDF_RENDER_TO_TARGET))
        return false;
    toward.normalize();
    const vector3df up(0.0f, 1.0f, 0.0f);
    const vector3df across = up.crossProduct(toward).normalize();

    // The box's reach across the view, up and toward the eye, from its middle.
    const irr::core::aabbox3df box = BoxOf(nodes);
    const vector3df middle = box.getCenter();
    std::array<vector3df, 8> corners;
    box.getEdges(corners.data());
    float halfWidth = 0.0f;
    float front = 0.0f;
    float back = 0.0f;
    for (const vector3df& corner : corners) {
        const vector3df offset = corner - middle;
        halfWidth = std::max(halfWidth, std::fabs(offset.dotProduct(across)));
        front = std::max(front, offset.dotProduct(toward));
        back = std::min(back, offset.dotProduct(toward));
    }
    const float halfHeight = box.getExtent().Y / 2.0f;
    if (halfWidth <= 0.0f || halfHeight <= 0.0f)
        return false;
    // A twentieth of the larger side around it, the near plane just before its front, so that
    // nothing standing in front of it comes into the picture. The view lights a surface by where
    // its eye stands (a local viewer: the highlights follow the eye), so the picture's eye stands
    // as far off as the view's, and at least where the view would show the nodes filling its
    // frame: an eye just before the front sees every highlight at a grazing angle, and the
    // picture is a dark slab where the view shows the finish.
    const float margin = std::max(halfWidth, halfHeight) / 10.0f;
    const float viewWidth = 2.0f * halfWidth + 2.0f * margin;
    const float viewHeight = 2.0f * halfHeight + 2.0f * margin;
    const irr::scene::ICameraSceneNode* view = ViewCamera(session.document, scene);
    const float fov = view && view->getFOV() > 0.1f && view->getFOV() < 3.0f ? view->getFOV() : irr::core::PI / 2.5f;
    const float framing = front + margin + std::max(viewWidth, viewHeight) / 2.0f / std::tan(fov / 2.0f);
    const float eyeDistance = std::max(framing, view ? view->getAbsolutePosition().getDistanceFrom(middle) : 0.0f);
    const irr::u32 width = std::clamp<irr::u32>(
        static_cast<irr::u32>(std::lround(PictureHeight * viewWidth / viewHeight)), 16u, MaxPictureWidth);

    irr::video::ITexture* target = driver.addRenderTargetTexture({width, PictureHeight}, "nodes-picture");
    if (!target)
        return false;
    irr::scene::ICameraSceneNode* const kept = scene.getActiveCamera();
    const irr::core::recti keptViewPort = driver.getViewPort();
    irr::scene::ICameraSceneNode* camera = scene.addCameraSceneNode(nullptr, middle + toward * eyeDistance, middle, -1, false);
    bool drawn = false;
    if (camera) {
        camera->setUpVector(up);
        irr::core::matrix4 projection;
        projection.buildProjectionMatrixOrthoLH(viewWidth, viewHeight, eyeDistance - front - margin / 2.0f,
                                                eyeDistance - back + margin);
        camera->setProjectionMatrix(projection, true);
        const PictureStage stage(session.document, nodes);
        scene.setActiveCamera(camera);
        drawn = driver.beginScene(false, false) && driver.setRenderTarget(target, true, true, irr::video::SColor(0xFFFFFFFFu));
        if (drawn) {
            scene.drawAll();
            (void)driver.setRenderTarget(nullptr, false, false);
        }
        // No frame ends here: the view shows what it showed, and its next frame is drawn as ever.
        driver.setViewPort(keptViewPort);
        scene.setActiveCamera(kept);
        camera->remove();
    }
    const QImage picture = drawn ? PictureOf(driver, *target) : QImage();
    driver.removeTexture(target);
    return !picture.isNull() && SaveWindowImage(picture, path, "image/jpeg");
}

}  // namespace lib3d

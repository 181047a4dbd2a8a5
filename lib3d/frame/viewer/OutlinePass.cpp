/*
 * Draws registered line pairs straight through the driver, outside the scene manager's own
 * drawing. One unlit material serves the whole pass, while the world transformation is set anew
 * for each node that has an outline and put back to identity at the end.
 */
#include "lib3d/frame/viewer/OutlinePass.h"

#include "lib3d/frame/CSceneController.h"
#include "quvavr/MeshNode.h"
#include "quvavr/SceneExtras.h"

#include <IVideoDriver.h>
#include <SMaterial.h>

namespace lib3d {

void DrawWireOutlines(CSceneController& controller, const NodeArray* among)
{
    quvavr::EngineDevice* engine = controller.Engine();
    if (!engine || !engine->Extras().OutlinesShown())
        return;
    irr::video::IVideoDriver& driver = engine->Driver();
    irr::video::SMaterial lines;
    // Unlit, so the lines keep the vertex colour given to draw3DLine whatever lights the scene
    // has.
    lines.Lighting = false;
    driver.setMaterial(lines);
    const WireOutlineStore& store = controller.session.document.outlines;
    for (irr::scene::ISceneNode* node : among ? *among : controller.session.document.nodeList) {
        if (!node->isVisible() || controller.session.IsNodeHidden(node))
            continue;
        const OutlinePoints* points = store.FindNamedOutline(node->getName());
        if (!points) {
            if (quvavr::MeshNode* meshNode = quvavr::AsMeshNode(node))
                points = store.FindMeshOutline(meshNode->getMesh());
        }
        if (!points || points->size() < 2)
            continue;
        driver.setTransform(irr::video::ETS_WORLD, node->getAbsoluteTransformation());
        for (std::size_t i = 0; i + 1 < points->size(); i += 2)
            driver.draw3DLine((*points)[i], (*points)[i + 1], OutlineColour);
    }
    driver.setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
}

}  // namespace lib3d

// The driver's mirror-reflection operations on OpenGL, beside Irrlicht's own render states: the
// stencil, the front face and the depth range are set here and given back at the end; all else
// goes through the driver, so that its cached state stays true.
#include "quvavr/MirrorReflection.h"

#include <S3DVertex.h>
#include <SMaterial.h>

#include <GL/gl.h>

#include <optional>

namespace quvavr {

namespace {

// The reflection that runs, on one driver at a time (the library draws on the GUI thread).
struct ActiveMirror {
    irr::video::IVideoDriver* driver = nullptr;
    irr::core::matrix4 view;
    irr::core::matrix4 transform;
    const irr::scene::IMeshBuffer* buffer = nullptr;
};

std::optional<ActiveMirror> Running;

irr::core::vector3df VertexPosition(const irr::scene::IMeshBuffer& buffer, irr::u32 index)
{
    return index < buffer.getVertexCount() ? buffer.getPosition(index) : irr::core::vector3df();
}

// The surface drawn into the depth and stencil buffers only.
void DrawSurfaceMask(irr::video::IVideoDriver& driver, const irr::core::matrix4& transform,
                     const irr::scene::IMeshBuffer& buffer, irr::video::E_COMPARISON_FUNC depthTest)
{
    irr::video::SMaterial mask;
    mask.Lighting = false;
    mask.BackfaceCulling = false;
    mask.ColorMask = irr::video::ECP_NONE;
    mask.ZBuffer = depthTest;
    mask.ZWriteEnable = true;
    driver.setMaterial(mask);
    driver.setTransform(irr::video::ETS_WORLD, transform);
    driver.drawMeshBuffer(&buffer);
}

}  // namespace

bool MirrorReflectionSupported(const irr::video::IVideoDriver& driver)
{
    return driver.getDriverType() == irr::video::EDT_OPENGL;
}

irr::core::plane3df MirrorPlane(const irr::core::matrix4& transform, const irr::scene::IMeshBuffer& buffer)
{
    irr::core::plane3df plane(irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 0));
    if (buffer.getIndexCount() < 3)
        return plane;
    irr::core::vector3df corners[3];
    for (irr::u32 i = 0; i < 3; ++i) {
        const irr::u32 index = buffer.getIndexType() == irr::video::EIT_16BIT
                                   ? buffer.getIndices()[i]
                                   : reinterpret_cast<const irr::u32*>(buffer.getIndices())[i];
        corners[i] = VertexPosition(buffer, index);
        transform.transformVect(corners[i]);
    }
    const irr::core::vector3df normal = (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]);
    if (normal.getLength() == 0.0f)
        return plane;
    plane.setPlane(corners[0], irr::core::vector3df(normal).normalize());
    return plane;
}

irr::core::matrix4 ReflectionMatrix(const irr::core::plane3df& plane)
{
    const irr::core::vector3df& n = plane.Normal;
    const float d = plane.D;
    irr::core::matrix4 m;
    m[0] = 1 - 2 * n.X * n.X;
    m[1] = -2 * n.X * n.Y;
    m[2] = -2 * n.X * n.Z;
    m[4] = -2 * n.Y * n.X;
    m[5] = 1 - 2 * n.Y * n.Y;
    m[6] = -2 * n.Y * n.Z;
    m[8] = -2 * n.Z * n.X;
    m[9] = -2 * n.Z * n.Y;
    m[10] = 1 - 2 * n.Z * n.Z;
    m[12] = -2 * d * n.X;
    m[13] = -2 * d * n.Y;
    m[14] = -2 * d * n.Z;
    return m;
}

bool BeginMirrorReflection(irr::video::IVideoDriver& driver, const irr::core::matrix4& transform,
                           const irr::scene::IMeshBuffer& buffer)
{
    if (!MirrorReflectionSupported(driver))
        return false;
    irr::core::plane3df plane = MirrorPlane(transform, buffer);
    if (plane.Normal.getLength() == 0.0f)
        return false;
    EndMirrorReflection(driver);

    const irr::core::matrix4 view = driver.getTransform(irr::video::ETS_VIEW);
    irr::core::matrix4 toWorld;
    view.getInverse(toWorld);
    // The clip plane keeps the side the camera is on: what stands in front of the mirror.
    if (plane.getDistanceTo(toWorld.getTranslation()) < 0.0f) {
        plane.Normal = -plane.Normal;
        plane.D = -plane.D;
    }

    // The surface marks the stencil and pushes the depth there to the far end, so that the
    // reflection, which lies behind the surface, passes the depth test.
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthRange(1.0, 1.0);
    DrawSurfaceMask(driver, transform, buffer, irr::video::ECFN_ALWAYS);
    glDepthRange(0.0, 1.0);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    driver.setTransform(irr::video::ETS_VIEW, view * ReflectionMatrix(plane));
    // Set after the reflected view: the driver keeps clip planes in world space of that view,
    // which tests the points before their reflection.
    driver.setClipPlane(0, plane, true);
    // The reflection turns every triangle's winding.
    glFrontFace(GL_CCW);
    Running = ActiveMirror{&driver, view, transform, &buffer};
    return true;
}

void EndMirrorReflection(irr::video::IVideoDriver& driver)
{
    if (!Running || Running->driver != &driver)
        return;
    const ActiveMirror mirror = *Running;
    Running.reset();
    glFrontFace(GL_CW);
    driver.enableClipPlane(0, false);
    driver.setTransform(irr::video::ETS_VIEW, mirror.view);
    DrawSurfaceMask(driver, mirror.transform, *mirror.buffer, irr::video::ECFN_ALWAYS);
    glDisable(GL_STENCIL_TEST);
}

bool MirrorReflectionActive(const irr::video::IVideoDriver& driver)
{
    return Running && Running->driver == &driver;
}

}  // namespace quvavr

// The thumbnail renderer.
#include "FurnitureThumbnail.h"


#include <algorithm>
#include <cmath>
#include <limits>

namespace mkpalette {
namespace {

// Turns triangle meshes into a small shaded picture in software. RenderThumbnail rotates the
// vertices into view axes, drops the triangles turned away from the viewer, gives each remaining
// one a single colour and tracks the bounds of them all. Only when the bounds are complete can it
// map the triangles to pixels, and Rasterise then settles which one shows at each pixel. The
// drawing is made oversized and reduced at the end.
struct V3 {
    double x = 0, y = 0, z = 0;
};

V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 a)
{
    // A zero-length vector, such as the normal of a collapsed triangle, comes back unchanged
    // instead of being divided by zero.
    const double l = std::sqrt(Dot(a, a));
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : a;
}

// Holds view coordinates at first; RenderThumbnail overwrites x and y in place with pixel
// positions before calling Rasterise.
struct Triangle {
    V3 a, b, c;  // x, y on the picture, z the depth
    QRgb colour = 0;
};

// Depth-buffered filling of the triangles into the picture (already mapped to its pixels).
void Rasterise(QImage& image, const std::vector<Triangle>& triangles)
{
    const int w = image.width(), h = image.height();
    std::vector<double> depth(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                              std::numeric_limits<double>::max());
    for (const Triangle& t : triangles) {
        // Twice the signed area. Dividing the weights below by it cancels the sign, so either
        // winding fills, which matters because flipping y for the picture reverses the winding.
        const double area = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
        if (std::fabs(area) < 1e-9)
            continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t.a.x, t.b.x, t.c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({t.a.x, t.b.x, t.c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t.a.y, t.b.y, t.c.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({t.a.y, t.b.y, t.c.y}))));
        for (int y = y0; y <= y1; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double wa = ((t.b.x - px) * (t.c.y - py) - (t.c.x - px) * (t.b.y - py)) / area;
                const double wb = ((t.c.x - px) * (t.a.y - py) - (t.a.x - px) * (t.c.y - py)) / area;
                const double wc = 1 - wa - wb;
                // The weights are all non-negative inside the triangle. The small tolerance keeps
                // rounding from leaving gaps along an edge shared by two triangles.
                if (wa < -1e-6 || wb < -1e-6 || wc < -1e-6)
                    continue;
                // Plain linear interpolation is exact here because the view has no perspective.
                const double z = wa * t.a.z + wb * t.b.z + wc * t.c.z;
                double& nearest = depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
                // On equal depth the triangle drawn first stays.
                if (z < nearest) {
                    nearest = z;
                    row[x] = t.colour;
                }
            }
        }
    }
}

}  // namespace

QImage RenderThumbnail(const std::vector<mkmedia::Mesh3ds>& parts)
{
    // View axes: turned 35 degrees about y from the front (-z), tilted 25 degrees down.
    const double yaw = 35 * 3.14159265 / 180, pitch = 25 * 3.14159265 / 180;
    const auto view = [&](const mkmedia::Vertex3ds& v) {
        const double x = v.x * std::cos(yaw) + v.z * std::sin(yaw);
        const double z0 = -v.x * std::sin(yaw) + v.z * std::cos(yaw);
        const double y = v.y * std::cos(pitch) + z0 * std::sin(pitch);
        const double z = -v.y * std::sin(pitch) + z0 * std::cos(pitch);
        return V3{x, y, z};  // z grows away from the viewer
    };
    const V3 light = Unit({-0.4, 0.8, -0.45});

    std::vector<Triangle> triangles;
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const mkmedia::Mesh3ds& part : parts) {
        // Writing the test as i + 2 < size drops an incomplete last triple and cannot wrap round
        // on an empty list. The indices themselves are not checked against the vertices.
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const mkmedia::Vertex3ds& a = part.vertices[part.indices[i]];
            const mkmedia::Vertex3ds& b = part.vertices[part.indices[i + 1]];
            const mkmedia::Vertex3ds& c = part.vertices[part.indices[i + 2]];
            const V3 pa = view(a), pb = view(b), pc = view(c);
            // Faces wind clockwise seen from their front in the model's left-handed axes.
            const V3 facing = Cross(Sub(pb, pa), Sub(pc, pa));
            if (facing.z > 0)
                continue;
            const V3 normal = Unit(Cross(Sub(V3{b.x, b.y, b.z}, V3{a.x, a.y, a.z}), Sub(V3{c.x, c.y, c.z}, V3{a.x, a.y, a.z})));
            const double lit = 0.45 + 0.55 * std::max(0.0, -Dot(normal, light));
            const auto channel = [lit](int v) { return std::clamp(static_cast<int>(v * lit), 0, 255); };
            Triangle t{pa, pb, pc, qRgb(channel(part.red), channel(part.green), channel(part.blue))};
            for (const V3& p : {pa, pb, pc}) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                // Picture rows grow downwards, so the bounds are kept for -y; the mapping to
                // pixels below must negate y in the same way.
                minY = std::min(minY, -p.y);
                maxY = std::max(maxY, -p.y);
            }
            triangles.push_back(std::move(t));
        }
    }
    // Drawn at three times the size and reduced, which smooths the edges.
    constexpr int Over = 3;
    QImage image(ThumbnailWidth * Over, ThumbnailHeight * Over, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!triangles.empty()) {
        const double margin = 8 * Over;
        // The tighter direction decides, so proportions are kept. The oversized picture is 480 by
        // 360 with a margin of 24, so a view 1000 wide and 500 high gets min(432 / 1000, 312 /
        // 500) = 0.432. The 1e-6 floor avoids dividing by zero for a flat extent.
        const double scale = std::min((image.width() - 2 * margin) / std::max(maxX - minX, 1e-6),
                                      (image.height() - 2 * margin) / std::max(maxY - minY, 1e-6));
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        for (Triangle& t : triangles)
            for (V3* p : {&t.a, &t.b, &t.c})
                *p = {image.width() / 2.0 + (p->x - cx) * scale, image.height() / 2.0 + (-p->y - cy) * scale, p->z};
        Rasterise(image, triangles);
    }
    image = image.scaled(ThumbnailWidth, ThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace mkpalette

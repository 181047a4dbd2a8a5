// The loft mesh builders: the scaled, aligned section carried along the path, the surface
// between consecutive sections as triangles with normals and texture coordinates.
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "protocol/Units.h"
#include "quvavr/EngineMaterial.h"

#include <S3DVertex.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace lib3d {

using irr::core::vector2df;
using irr::core::vector3df;
using irr::video::S3DVertex;
using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;

// The section's box and, for every profile point, the section point it was made from: a
// section of positive area is taken in reverse order, and its caps and texture coordinates
// must follow the points, not their positions in the list.
struct CLoftObject::SectionBox {
    // The box is measured in the section's own units, before scaling to SectWidth and SectHeight,
    // so texture coordinates do not depend on the built size.
    float minX = 0.0f;
    float minY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The two lists undo each other: source[profileOf[j]] is j. For four points taken in reverse,
    // source is 3, 2, 1, 0.
    std::vector<std::size_t> source;     // profile index -> section index
    std::vector<std::size_t> profileOf;  // section index -> profile index

    // A zero extent would divide by zero: such a section is flat, and its coordinate across
    // the flat side is 0 everywhere.
    [[nodiscard]] float AcrossWidth(float x) const { return width != 0.0f ? (x - minX) / width : 0.0f; }
    [[nodiscard]] float AcrossHeight(float y) const { return height != 0.0f ? (y - minY) / height : 0.0f; }
};

namespace {

const irr::video::SColor kLoftVertexColour(0xFFFFFFFF);

// The material of every loft buffer before its picture fields are set.
quvavr::SMaterial LoftMaterial()
{
    quvavr::SMaterial material;
    material.MaterialType = quvavr::EMT_SOLID;
    material.AmbientColor = irr::video::SColor(0);
    material.DiffuseColor = irr::video::SColor(0xFFFFFFFF);
    material.EmissiveColor = irr::video::SColor(0xFF646464);
    material.SpecularColor = irr::video::SColor(0xFFFFFFFF);
    material.Shininess = 1.0f;
    return material;
}

// Millimetres of a length in scene units, truncated toward zero.
std::uint32_t PictureMillimetres(float length)
{
    // Lengths may arrive negative, because SectWidth carries a side in its sign, and a negative
    // float must not be cast to an unsigned type. Both 1.5 and -1.5 give 150.
    return static_cast<std::uint32_t>(protocol::SceneToMm(std::fabs(length)));
}

// Three points on one line give a zero vector, which normalize leaves as it is, so such a triangle
// adds nothing to a sum of normals.
vector3df RightHandNormal(const vector3df& a, const vector3df& b, const vector3df& c)
{
    return (b - a).crossProduct(c - a).normalize();
}

// Vertices start with a normal of exactly 0, so this tells whether a quad has used the vertex yet.
// No tolerance is needed.
bool IsZero(const vector3df& v)
{
    return v.X == 0.0f && v.Y == 0.0f && v.Z == 0.0f;
}

// Gives 0 for a zero divisor. A flat section therefore gets scale 0 across its flat side, and
// texture coordinates never become infinite.
float Ratio(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}

// Indices count from 0 within one buffer, so each buffer is filled from a fresh pair of lists.
struct BufferLists {
    std::vector<S3DVertex> vertices;
    std::vector<irr::u32> indices;

    void Triangle(irr::u32 a, irr::u32 b, irr::u32 c)
    {
        indices.insert(indices.end(), {a, b, c});
    }
};

// Adds to the buffers and to the loft's materials together, so entry i of one always describes
// entry i of the other. BuildCeilingCornice relies on that order.
void AddBuffer(LoftMesh& loft, std::vector<BufferPtr>& buffers, const BufferLists& lists,
               const quvavr::SMaterial& material)
{
    BufferPtr buffer = CreateStandardBuffer(lists.vertices, lists.indices);
    buffer->getMaterial() = quvavr::ToEngineMaterial(material);
    buffers.push_back(std::move(buffer));
    loft.materials.push_back(material);
}

// The quad's corners s_k, s_k+1, e_k+1, e_k and its two triangles by the winding rule; the
// face normal is that of the first triangle.
struct Quad {
    std::array<irr::u32, 4> corners;  // s_k, s_k+1, e_k+1, e_k

    // Both windings split the quad along the diagonal s0 to e1; only the turning direction
    // differs. Changing the order in one branch alone would turn faces inside out.
    [[nodiscard]] std::array<std::array<irr::u32, 3>, 2> Triangles(bool forward) const
    {
        const auto [s0, s1, e1, e0] = corners;
        if (forward)
            return {{{s0, e1, s1}, {s0, e0, e1}}};
        return {{{s0, s1, e1}, {s0, e1, e0}}};
    }

    [[nodiscard]] vector3df FaceNormal(const std::vector<S3DVertex>& vertices, bool forward) const
    {
        const auto first = Triangles(forward)[0];
        return RightHandNormal(vertices[first[0]].Pos, vertices[first[1]].Pos, vertices[first[2]].Pos);
    }
};

// For one build, the path without a point equal to the one before it (nor, when closed, a last
// point equal to the first): an empty segment has no direction for its section to follow, and
// stored paths repeat points (a chamfered board's ends on its first point twice). The path as
// given, which the node's text keeps, comes back afterwards.
class SweptPath {
public:
    // Create this before anything reads the path, and keep it alive for the whole build. A closed
    // path A, A, B, C, A is swept as A, B, C. An open path may end on its first point, so that
    // point stays.
    explicit SweptPath(LoftPointPath& path) : path(path), given(path.Points)
    {
        std::vector<vector3df> points;
        points.reserve(given.size());
        for (const vector3df& point : given) {
            if (points.empty() || !(point == points.back()))
                points.push_back(point);
        }
        if (path.Closed != 0 && points.size() > 1 && points.back() == points.front())
            points.pop_back();
        path.Points = std::move(points);
    }
    // A copy would put the given points back a second time, after they had been moved away.
    SweptPath(const SweptPath&) = delete;
    SweptPath& operator=(const SweptPath&) = delete;
    // Runs on the early returns too, so even a path too short to sweep is restored.
    ~SweptPath() { path.Points = std::move(given); }

private:
    LoftPointPath& path;
    std::vector<vector3df> given;
};

LoftMesh WrapBuffers(LoftMesh loft, const std::vector<BufferPtr>& buffers)
{
    loft.mesh = CreateAnimatedMesh(buffers);
    return loft;
}

}  // namespace

// Settles the side, the path's normal and the scaled profile that both builders use. It writes
// PathArea, PathNormal, Xside and ProfilePoints, so builders must call it before they read these,
// and only after the repeated points are gone.
CLoftObject::SectionBox CLoftObject::PrepareProfile(bool continuous)
{
    const std::vector<vector3df>& p = PathPoints.Points;
    if (ComputePathArea() == 0.0f)
        PathArea = continuous ? 1.0f : -1.0f;
    if (p.size() > 2) {
        PathNormal = (p[1] - p[0]).crossProduct(p[2] - p[1]);
        // The first corner may bend against the outline as a whole, as at a notch. Flipping the
        // normal then makes it agree with the full outline and not with that one corner.
        if (ProjectedPolygonArea(p[0], p[1], p[2]) * PathArea < 0.0f)
            PathNormal = -PathNormal;
        PathNormal.normalize();
    }
    SectionBox box;
    const vector3df low = PointPathMinCorner(SectionPoints);
    const vector3df high = PointPathMaxCorner(SectionPoints);
    box.minX = low.X;
    box.minY = low.Y;
    box.width = high.X - low.X;
    box.height = high.Y - low.Y;
    // Scaling uses absolute sizes, since a sign in the scale would mirror the points and reverse
    // their order. In the segment build a negative width swaps the side instead.
    const float scaleX = Ratio(std::fabs(SectWidth), box.width);
    const float scaleY = Ratio(std::fabs(SectHeight), box.height);
    if (!continuous && SectWidth < 0.0f)
        Xside = -Xside;
    ComputeSectionArea();

    const std::size_t n = SectionPoints.Points.size();
    // A path of two points is left unturned in the segment build, whatever its area says.
    const bool turnOver = PathArea > 0.0f && (continuous || p.size() > 2);
    ProfilePoints.Points.clear();
    ProfilePoints.Points.reserve(n);
    box.source.resize(n);
    box.profileOf.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Brings every profile to the same turning direction, on which the winding in Quad
        // depends. With four points and a positive area, i = 0 takes section point 3.
        const std::size_t j = SectionArea > 0.0f ? n - 1 - i : i;
        box.source[i] = j;
        box.profileOf[j] = i;
        const vector3df& s = SectionPoints.Points[j];
        // Side 1 puts the section from 0 outward, -1 mirrors it and 0 centres it. For x from 10 to
        // 30 and a width of 1, the point x = 30 ends at 1, -1 or 0.5.
        float sx = s.X - box.minX;
        if (Xside == -1)
            sx = -sx;
        else if (Xside == 0)
            sx -= box.width / 2.0f;
        float sy = s.Y - box.minY;
        if (Yside == -1)
            sy = -sy;
        else if (Yside == 0)
            sy -= box.height / 2.0f;
        if (turnOver)
            sy = -sy;
        // Offset is added after scaling and mirroring, so it is in scene units and shifts the same
        // way on either side.
        ProfilePoints.Points.emplace_back(sx * scaleX + Offset, sy * scaleY, 0.0f);
    }
    return box;
}

// Gives each segment its own buffer and vertices, so normals are not averaged across path corners
// and the edges there stay sharp. An open path also gets a cap at each end.
LoftMesh CLoftObject::BuildMesh()
{
    const SweptPath swept(PathPoints);
    const std::vector<vector3df>& p = PathPoints.Points;
    const std::size_t pathCount = p.size();
    if (pathCount < 2)
        return WrapBuffers({}, {});
    const SectionBox box = PrepareProfile(false);
    const std::size_t n = ProfilePoints.Points.size();
    const bool closed = PathPoints.Closed != 0;
    // Read only after PrepareProfile, which may have swapped Xside and replaced a zero PathArea.
    // Mirroring the profile reverses its turning direction, and the product of both signs makes up
    // for that.
    const bool forward = static_cast<float>(Xside) * PathArea >= 0.0f;
    const std::size_t segments = closed ? pathCount : pathCount - 1;

    // Every vertex's section serves the two segments that meet there: place each once.
    std::vector<LoftPointPath> sections(pathCount);
    for (std::size_t i = 0; i < pathCount; ++i)
        sections[i] = MiteredSection(i);

    // Above 0.5 the face lies within 60 degrees of the path's normal. On a level path that is a
    // level face, so the picture runs across the width; on steeper faces it runs up the height.
    // The vertex normal must be set before this is called.
    auto textureV = [&](const S3DVertex& vertex, std::size_t profileIndex) {
        const vector3df& s = SectionPoints.Points[box.source[profileIndex]];
        return std::fabs(PathNormal.dotProduct(vertex.Normal)) > 0.5f ? -box.AcrossWidth(s.X)
                                                                       : -box.AcrossHeight(s.Y);
    };

    LoftMesh loft;
    std::vector<BufferPtr> buffers;
    buffers.reserve(segments + 2);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t a = s;
        const std::size_t b = (s + 1) % pathCount;
        const std::vector<vector3df>& start = sections[a].Points;
        const std::vector<vector3df>& end = sections[b].Points;
        const float length = (p[a] - p[b]).getLength();
        const bool first = !closed && s == 0;
        const bool last = !closed && s + 1 == segments;

        BufferLists lists;
        // Room for the worst case: 2n shared vertices, and at most two copies for each of the n -
        // 1 quads.
        lists.vertices.reserve(4 * n);
        lists.indices.reserve(6 * n);
        for (std::size_t j = 0; j < n; ++j) {
            const float edge = (start[j] - end[j]).getLength();
            // Mitres make outer edges longer than the path and inner ones shorter. The difference
            // is shared by both ends so the picture keeps its scale: for length 10 and edge 12, u
            // runs from -0.1 to 1.1. At an open end the cut is square, so the whole difference
            // goes to the mitred end: 0 to 1.2 or -0.2 to 1.
            const float beyond = edge - length;
            const float u = last ? -Ratio(beyond, length) : first ? 0.0f : -Ratio(beyond, 2.0f * length);
            lists.vertices.emplace_back(start[j], vector3df(0, 0, 0), kLoftVertexColour, vector2df(u, 0.0f));
        }
        for (std::size_t j = 0; j < n; ++j) {
            const float edge = (start[j] - end[j]).getLength();
            const float u = last ? 1.0f : first ? Ratio(edge, length) : Ratio(length + edge, 2.0f * length);
            lists.vertices.emplace_back(end[j], vector3df(0, 0, 0), kLoftVertexColour, vector2df(u, 0.0f));
        }
        // The strip stops at the last profile point, with no face back to the first, unlike the
        // ring in BuildContinuousMesh. Writing k + 1 < n also copes with an empty profile, where n
        // - 1 would wrap round.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const auto nk = static_cast<irr::u32>(n + k);
            Quad quad{{static_cast<irr::u32>(k), static_cast<irr::u32>(k + 1), nk + 1, nk}};
            const vector3df face = quad.FaceNormal(lists.vertices, forward);
            for (irr::u32& corner : quad.corners) {
                S3DVertex& vertex = lists.vertices[corner];
                // Only corners shared with the previous quad can have a normal already. Faces that
                // meet at a gentler angle are averaged and look rounded. The corner index is
                // changed in the quad itself, so the triangles and texture coordinates below use
                // the copy.
                if (!IsZero(vertex.Normal) && vertex.Normal.dotProduct(face) <= 0.0f) {
                    // A crease of 90 degrees or sharper: this quad gets a vertex of its own.
                    S3DVertex copy = vertex;
                    copy.Normal = face;
                    lists.vertices.push_back(copy);
                    corner = static_cast<irr::u32>(lists.vertices.size() - 1);
                } else {
                    vertex.Normal = (vertex.Normal + face).normalize();
                }
            }
            for (const auto& t : quad.Triangles(forward))
                lists.Triangle(t[0], t[1], t[2]);
            const std::array<std::size_t, 4> profileIndex{k, k + 1, k + 1, k};
            // Comes after the normals because textureV chooses by them. A vertex shared with the
            // next quad is worked out again there, once its normal has changed.
            for (std::size_t c = 0; c < 4; ++c) {
                S3DVertex& vertex = lists.vertices[quad.corners[c]];
                vertex.TCoords.Y = textureV(vertex, profileIndex[c]);
            }
        }
        quvavr::SMaterial material = LoftMaterial();
        material.KeepPictureSize = true;
        material.PictureWidth = PictureMillimetres(length);
        // A normal without a y part belongs to a path standing upright, or to one whose first
        // three points lie on a line; the picture is then sized by the section's width.
        material.PictureHeight = PictureMillimetres(PathNormal.Y == 0.0f ? SectWidth : SectHeight);
        AddBuffer(loft, buffers, lists, material);
    }

    std::vector<int> cap;
    // A closed path has no ends to cover. A section that gives no triangle is left open.
    if (!closed && TriangulateSection(cap) >= 3) {
        auto addCap = [&](const LoftPointPath& section, const vector3df& normal) {
            BufferLists lists;
            lists.vertices.reserve(n);
            for (std::size_t j = 0; j < n; ++j) {
                const vector3df& s = SectionPoints.Points[box.source[j]];
                lists.vertices.emplace_back(section.Points[j], normal, kLoftVertexColour,
                                            vector2df(box.AcrossWidth(s.X), box.AcrossHeight(s.Y)));
            }
            // The triangles name section points while the vertices are in profile order. For a
            // reversed section of four points, section point 0 is vertex 3.
            auto corner = [&](std::size_t i) { return static_cast<irr::u32>(box.profileOf[cap[i]]); };
            // The first triangle decides for the whole cap, as all its triangles turn the same
            // way. The two caps look in opposite directions, so the same triangle list needs
            // opposite windings.
            const bool reversed = RightHandNormal(lists.vertices[corner(0)].Pos, lists.vertices[corner(1)].Pos,
                                                  lists.vertices[corner(2)].Pos)
                                      .dotProduct(normal)
                < 0.0f;
            for (std::size_t i = 0; i + 2 < cap.size(); i += 3) {
                if (reversed)
                    lists.Triangle(corner(i), corner(i + 2), corner(i + 1));
                else
                    lists.Triangle(corner(i), corner(i + 1), corner(i + 2));
            }
            AddBuffer(loft, buffers, lists, LoftMaterial());
        };
        // Each normal points out of the sweep along its end segment. The caps follow the segments,
        // so three open segments use slots 0 to 2, the start cap 3 and the end cap 4.
        addCap(sections.front(), (p[0] - p[1]).normalize());
        addCap(sections.back(), (p[pathCount - 1] - p[pathCount - 2]).normalize());
    }
    return WrapBuffers(std::move(loft), buffers);
}

// Keeps one section per path point in a single buffer, shared by the segments on both sides, so
// light runs smoothly round arcs. An open path gets no caps.
LoftMesh CLoftObject::BuildContinuousMesh()
{
    const SweptPath swept(PathPoints);
    const std::vector<vector3df>& p = PathPoints.Points;
    const std::size_t pathCount = p.size();
    if (pathCount < 2)
        return WrapBuffers({}, {});
    const SectionBox box = PrepareProfile(true);
    const std::size_t n = ProfilePoints.Points.size();
    const bool closed = PathPoints.Closed != 0;
    const bool forward = static_cast<float>(Xside) * PathArea >= 0.0f;
    const std::size_t segments = closed ? pathCount : pathCount - 1;

    BufferLists lists;
    lists.vertices.reserve(n * pathCount);
    lists.indices.reserve(6 * n * segments);
    // Here u is the distance along the path in scene units, and v follows the section's height
    // alone, whatever way a face looks.
    auto addSection = [&](const LoftPointPath& section, float u) {
        for (std::size_t j = 0; j < n; ++j) {
            const float v = -box.AcrossHeight(SectionPoints.Points[box.source[j]].Y);
            lists.vertices.emplace_back(section.Points[j], vector3df(0, 0, 0), kLoftVertexColour, vector2df(u, v));
        }
    };
    addSection(MiteredSection(0), 0.0f);
    float travelled = 0.0f;
    for (std::size_t l = 1; l <= segments; ++l) {
        const std::size_t c = l % pathCount;  // the closing segment ends at vertex 0
        if (c > 0) {
            travelled += (p[l - 1] - p[c]).getLength();
            addSection(MiteredSection(c), travelled);
        }
        // Section l starts at vertex n * l. With four closed path points and ten profile points,
        // the last segment joins vertices 30 to 39 with 0 to 9 and adds no section.
        const auto from = static_cast<irr::u32>(n * (l - 1));
        const auto to = static_cast<irr::u32>(c > 0 ? n * l : 0);
        for (std::size_t k = 0; k < n; ++k) {
            const auto next = static_cast<irr::u32>(k + 1 < n ? k + 1 : 0);  // the ring closes on point 0
            const auto kk = static_cast<irr::u32>(k);
            const Quad quad{{from + kk, from + next, to + next, to + kk}};
            const vector3df face = quad.FaceNormal(lists.vertices, forward);
            // Each face is added to its four shared vertices, with no split at creases as in
            // BuildMesh. The sum is normalized every time, so faces added later weigh slightly
            // more.
            for (const irr::u32 corner : quad.corners)
                lists.vertices[corner].Normal = (lists.vertices[corner].Normal + face).normalize();
            for (const auto& t : quad.Triangles(forward))
                lists.Triangle(t[0], t[1], t[2]);
        }
    }
    quvavr::SMaterial material = LoftMaterial();
    material.KeepPictureSize = true;
    material.PictureWidth = 100;  // one repeat per scene unit along the path
    material.PictureHeight = PictureMillimetres(SectHeight);
    LoftMesh loft;
    std::vector<BufferPtr> buffers;
    AddBuffer(loft, buffers, lists, material);
    return WrapBuffers(std::move(loft), buffers);
}

}  // namespace lib3d

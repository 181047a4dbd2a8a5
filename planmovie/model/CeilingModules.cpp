// Ceiling modules.
#include "planmovie/model/CeilingModules.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanOutlines.h"
#include "protocol/Units.h"

#include <cmath>

namespace planmovie {

namespace {

// Lays box-shaped modules over a ceiling's outline by tiling, by aligning and by copying in a
// line. Each command first finds the module's ceiling through ModuleCeiling, which goes by
// geometry alone: the module's centre is tested against the outlines. Tiling and line copying
// collect the places that pass Fits before they open a PlanEdit, so a refusal leaves the plan
// untouched.
constexpr double Inset = 1e-6;  // a module may touch its ceiling's outline
// Keeps a tiny module from flooding a large ceiling: a 1 x 1 module in a 200 x 100 ceiling would
// need 20000 cells and is refused.
constexpr std::size_t MaxModules = 10000;

// The ceiling outline as a polygon (a circle as its 48 points).
std::optional<std::vector<PlanPoint>> CeilingOutline(const PlanObject& object)
{
    if (object.kind == PlanKind::CircularCeiling && object.shape.radius > 0)
        return CirclePoints(object.shape.circleCentre, object.shape.radius);
    if (object.kind != PlanKind::Polyline || object.shape.outline.empty() || object.shape.open)
        return std::nullopt;
    const std::string_view type = object.record.Value("type");
    if (type != "1" && type != "2")
        return std::nullopt;
    return object.shape.outline;
}

// The module's box at `centre` lies wholly in the outline.
bool Fits(const std::vector<PlanPoint>& outline, PlanBox box)
{
    // The box shrinks about its centre, so that corners lying exactly on the outline count as
    // inside: a width of 60 is tested as 59.999998.
    box.width -= 2 * Inset;
    box.length -= 2 * Inset;
    for (const PlanPoint& corner : box.Corners())
        if (!PointInPolygon(corner, outline))
            return false;
    // In a concave outline all four corners can be inside while the middle is not, hence the test
    // of the centre.
    return PointInPolygon(box.centre, outline);
}

// A copy of the module at `centre`, under a new name of its kind.
PlanObject CopyAt(const PlanDocument& document, const PlanObject& module, PlanPoint centre)
{
    PlanObject copy = module;
    copy.id = 0;
    // The name comes from the document as it stands at this call, so a copy has to be added before
    // the next one is made, or both could get the same name.
    copy.record.Set("name", NameSource(document).Next(KindName(module.Name())));
    for (const std::string_view key : {"qv2dname", "NodeID", "oldname", "parent"})
        copy.record.Remove(key);
    copy.Move(centre.x - module.shape.box.centre.x, centre.y - module.shape.box.centre.y);
    return copy;
}

// The extent of the module's box along x and y.
PlanPoint Extent(const PlanObject& module)
{
    // Takes the turned box's bounds, so a 60 x 30 module rotated by 90 degrees measures 30 x 60.
    const PlanRect b = BoundsOf(module.shape.box.Corners());
    return {b.Width(), b.Height()};
}

}  // namespace

bool IsModule(const PlanObject& object)
{
    return object.shape.hasBox && object.record.Value("layer") == ModuleLayer;
}

std::optional<ObjectId> ModuleCeiling(const PlanDocument& document, const PlanObject& module)
{
    std::optional<ObjectId> best;
    double bestArea = 0;
    for (const PlanObject& object : document.Objects()) {
        const auto outline = CeilingOutline(object);
        if (!outline || !PointInPolygon(module.shape.box.centre, *outline))
            continue;
        const double area = std::fabs(SignedArea(*outline));
        // The smallest outline around the centre wins, whichever way it is wound. Of two equal
        // areas the first in plan order stays.
        if (!best || area < bestArea) {
            best = object.id;
            bestArea = area;
        }
    }
    return best;
}

std::vector<ObjectId> ModulesIn(const PlanDocument& document, ObjectId ceiling)
{
    std::vector<ObjectId> modules;
    for (const PlanObject& object : document.Objects())
        if (IsModule(object) && ModuleCeiling(document, object) == ceiling)
            modules.push_back(object.id);
    return modules;
}

std::size_t TileModules(PlanDocument& document, UndoStack& undo, ObjectId id)
{
    const PlanObject* module = document.Find(id);
    const auto ceiling = module && IsModule(*module) ? ModuleCeiling(document, *module) : std::nullopt;
    if (!ceiling)
        return 0;
    // Both dereferences hold, because ModuleCeiling returns only the id of an object that gave an
    // outline.
    const std::vector<PlanPoint> outline = *CeilingOutline(*document.Find(*ceiling));
    const PlanRect bounds = BoundsOf(outline);
    const PlanPoint size = Extent(*module);
    if (size.x <= 0 || size.y <= 0 || bounds.Width() / size.x * (bounds.Height() / size.y) > MaxModules)
        return 0;
    std::vector<PlanPoint> cells;
    // Cell centres start half a module in from the top left. A ceiling 200 wide with modules of 60
    // gets centres at 30, 90 and 150, and the last 20 stay bare. Inset keeps rounding from losing
    // a last cell that ends exactly on the edge.
    for (double y = bounds.top + size.y / 2; y + size.y / 2 <= bounds.bottom + Inset; y += size.y)
        for (double x = bounds.left + size.x / 2; x + size.x / 2 <= bounds.right + Inset; x += size.x) {
            PlanBox box = module->shape.box;
            // The fit is tested at the rounded centre because that is where the module will be
            // put.
            box.centre = {std::round(x * 1e4) / 1e4, std::round(y * 1e4) / 1e4};
            if (Fits(outline, box))
                cells.push_back(box.centre);
        }
    if (cells.empty())
        return 0;
    // Taken by value: the edit below changes the document, and the pointer may not outlive that.
    const PlanObject original = *module;
    PlanEdit edit(document, undo);
    for (const ObjectId other : ModulesIn(document, *ceiling))
        if (other != id)
            edit.Remove(other);
    // The chosen module keeps its id and name and takes the first cell; copies fill the rest from
    // index 1.
    edit.Move(id, cells.front().x - original.shape.box.centre.x, cells.front().y - original.shape.box.centre.y);
    for (std::size_t i = 1; i < cells.size(); ++i)
        (void)edit.Add(CopyAt(document, original, cells[i]));
    (void)edit.Commit();
    return cells.size();
}

bool AlignModules(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view type)
{
    const PlanObject* module = document.Find(id);
    const auto ceiling = module && IsModule(*module) ? ModuleCeiling(document, *module) : std::nullopt;
    if (!ceiling)
        return false;
    const PlanRect target = BoundsOf(*CeilingOutline(*document.Find(*ceiling)));
    const std::vector<ObjectId> modules = ModulesIn(document, *ceiling);
    PlanRect group = PlanRect::Nothing();
    for (const ObjectId m : modules)
        group = group.United(document.Find(m)->shape.bounds);
    // One shift serves all modules, so their spacing is kept. With a ceiling from 0 to 200 and a
    // group from 20 to 80, "right" moves by 120 and "centerx" by 50.
    double dx = 0, dy = 0;
    if (type == "left")
        dx = target.left - group.left;
    else if (type == "right")
        dx = target.right - group.right;
    else if (type == "top")
        dy = target.top - group.top;
    else if (type == "bottom")
        dy = target.bottom - group.bottom;
    else if (type == "centerx")
        dx = (target.left + target.right - group.left - group.right) / 2;
    else if (type == "centery")
        dy = (target.top + target.bottom - group.top - group.bottom) / 2;
    else
        return false;
    PlanEdit edit(document, undo);
    for (const ObjectId m : modules)
        edit.Move(m, dx, dy);
    return edit.Commit();
}

std::size_t CopyModuleLine(PlanDocument& document, UndoStack& undo, ObjectId id, bool rows, double gap,
                           double offset, int type)
{
    const PlanObject* module = document.Find(id);
    const auto ceiling = module && IsModule(*module) ? ModuleCeiling(document, *module) : std::nullopt;
    if (!ceiling || type < 0 || type > 2 || !std::isfinite(gap) || !std::isfinite(offset))
        return 0;
    const std::vector<PlanPoint> outline = *CeilingOutline(*document.Find(*ceiling));
    const PlanRect bounds = BoundsOf(outline);
    const PlanPoint size = Extent(*module);
    const double step = (rows ? size.x : size.y) + protocol::MmToPlanUnits(gap);
    // A negative gap is accepted as long as the step stays positive. A step of zero or less would
    // never advance the line.
    if (step <= 0 || (rows ? bounds.Width() : bounds.Height()) / step > MaxModules)
        return 0;
    const PlanObject original = *module;
    const PlanPoint centre = original.shape.box.centre;
    const auto along = [&](double t) { return rows ? PlanPoint{t, centre.y} : PlanPoint{centre.x, t}; };
    const auto fits = [&](PlanPoint at) {
        PlanBox box = original.shape.box;
        box.centre = {std::round(at.x * 1e4) / 1e4, std::round(at.y * 1e4) / 1e4};
        return Fits(outline, box);
    };
    std::vector<PlanPoint> places;
    double first = rows ? centre.x : centre.y;
    if (type == 0)
        first = (rows ? bounds.left + size.x / 2 : bounds.top + size.y / 2) + protocol::MmToPlanUnits(offset);
    const double direction = type == 1 ? -1 : 1;
    // Types 1 and 2 begin one step away, since the module already holds the first place. The line
    // ends at the first place that does not fit and does not resume beyond a notch. From centre
    // 100 with extent 60 and step 70, type 1 in a ceiling starting at 0 gives 30 and stops at -40.
    for (double t = first + (type == 0 ? 0 : direction * step); places.size() < MaxModules; t += direction * step) {
        const PlanPoint at = along(t);
        if (!fits(at))
            break;
        places.push_back({std::round(at.x * 1e4) / 1e4, std::round(at.y * 1e4) / 1e4});
    }
    if (places.empty())
        return 0;
    PlanEdit edit(document, undo);
    std::size_t copies = places.size();
    if (type == 0) {
        // The module itself starts the line.
        edit.Move(id, places.front().x - centre.x, places.front().y - centre.y);
        places.erase(places.begin());
        // The moved module is no copy and is left out of the count.
        copies = places.size();
    }
    for (const PlanPoint& at : places)
        (void)edit.Add(CopyAt(document, original, at));
    (void)edit.Commit();
    return copies;
}

}  // namespace planmovie

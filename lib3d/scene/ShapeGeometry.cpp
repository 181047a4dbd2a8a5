// Shape texts of shaped boards and profiles.
#include "lib3d/scene/ShapeGeometry.h"

#include "lib3d/records/NumberText.h"

namespace lib3d {
namespace {

// The pieces between separators, empty ones kept; a text without the separator is one piece.
std::vector<std::string_view> SplitShapeText(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size() || pieces.empty())
        pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

ShapeVertex ParseShapeVertexText(std::string_view text)
{
    const std::vector<std::string_view> items = SplitShapeText(text, ',');
    ShapeVertex vertex;
    // Coordinates feed geometry: not-a-number and infinities read as 0.
    double* const numbers[] = {&vertex.x, &vertex.y, &vertex.r};
    std::string* const formulas[] = {&vertex.xExp, &vertex.yExp, &vertex.rExp};
    for (std::size_t i = 0; i < items.size() && i < 6; ++i) {
        if (i < 3)
            *numbers[i] = ParseRecordNumber(items[i]);
        else
            formulas[i - 3]->assign(items[i]);
    }
    return vertex;
}

bool ParseShapeText(std::string_view text, Shape& shape)
{
    shape.clear();
    if (text.empty())
        return true;
    for (std::string_view piece : SplitShapeText(text, ';'))
        shape.push_back(ParseShapeVertexText(piece));
    return true;
}

}  // namespace lib3d

// The library's C entry for evaluating a size formula with variables given as texts.
#include "lib3d/cabinet/model/SizeFormula.h"
#include "lib3d/records/QvExport.h"

// expr, names, values: UTF-8 texts; names and values comma-separated and aligned by
// position. True and the result in *out; false and *out untouched when an argument is null,
// there are fewer values than names, or the formula cannot be evaluated.
QUVA3D_EXPORT bool GetExpValue(const char* expr, const char* names, const char* values, double* out)
{
    if (expr == nullptr || names == nullptr || values == nullptr || out == nullptr) return false;
    try {
        return lib3d::EvaluateWithLists(expr, names, values, *out);
    } catch (...) {
        return false;  // out of memory: nothing may cross into the C caller
    }
}

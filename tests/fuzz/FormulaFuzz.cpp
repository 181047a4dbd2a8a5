// libFuzzer target of the formula evaluator: any text gives nothing or a finite value, without a
// fault and in bounded time.
#include "FuzzSupport.h"

#include "lib3d/formula/FormulaParser.h"

#include <cmath>

namespace {

class Sizes final : public lib3d::FormulaScope {
public:
    [[nodiscard]] const double* FindValue(std::string_view name) const override
    {
        if (name == "W")
            return &width;
        if (name == "H")
            return &height;
        if (name == "D")
            return &depth;
        return nullptr;
    }

private:
    double width = 600.0;
    double height = 2000.0;
    double depth = 550.0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Sizes scope;
    const std::optional<double> value = lib3d::EvaluateExpression(fuzz::AsText(data, size), scope);
    fuzz::Check(!value || std::isfinite(*value));
    return 0;
}

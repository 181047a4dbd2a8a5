// The ring ceiling's limits and parameter text.
#include "designer/RingTopValues.h"

#include "designer/Upubfuntion.h"

namespace designer {

// Checks the three lengths as whole numbers, then joins the texts as typed into one key=value
// answer; a text that is no number is refused with the conversion's own message.
RingTopAnswer CheckRingTop(const RingTopInput& input)
{
    try {
        if (StrToInt(input.thick) < MinRingSizeMm)
            return {{}, "吊顶厚度不能小于100mm"};
        if (StrToInt(input.depth) < MinRingSizeMm)
            return {{}, "吊顶宽度不能小于100mm"};
        if (StrToInt(input.lightDis) < MinLightSpacingMm)
            return {{}, "筒灯间距不能小于500mm"};
    } catch (const EConvertError& error) {
        return {{}, error.what()};
    }
    // The default input gives "ththick=200&thdepth=650&thcao=1&topline=1".
    std::string text = "ththick=" + input.thick + "&thdepth=" + input.depth;
    text += input.cao ? "&thcao=1" : "&thcao=0";
    text += input.topline ? "&topline=1" : "&topline=0";
    if (input.topLight)
        text += "&toplight=1&lightdis=" + input.lightDis;
    return {text, {}};
}

}  // namespace designer

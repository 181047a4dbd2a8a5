// Elements of the building and object palettes dragged onto the plan: the element's part record
// on entering, its stage position while moving, and the drop.
#include "designer/Umain.h"
#include "designer/TextParts.h"

#include "designer/PaletteDrag.h"
#include "designer/PlanCommandRules.h"
#include "designer/ProductPartRecord.h"

#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <QListWidget>

#include <array>

namespace designer {

bool TFormMain::ShockwaveFlash1DragOver(const QMimeData* source, int x, int y, MovieDrag state)
{
    const std::optional<ElementDrag> element = ReadElementDrag(source);
    if (state == MovieDrag::Enter) {
        PlanSide.ElementDragActive = false;
        const bool buildings = element && element->list == ListViewBuildings->objectName().toStdString();
        const bool objects = element && element->list == ListViewObjects->objectName().toStdString();
        if (!buildings && !objects)
            return true;
        const std::string& caption = element->caption;
        std::string path = AppDir + (buildings ? "\\elements\\buildings\\" : "\\elements\\objects\\") + caption;
        if (objects && platform::fs::Exists(ObjectFolder + "\\" + caption + ".jpg"))
            path = ObjectFolder + "\\" + caption;
        SetMovieVariable(protocol::movie::RotateValue, "0");
        ResetDrawTools();

        // A piece of the catalogue enters the plan as the catalogue's products do: sized by its
        // product record, which it carries along for the product list.
        if (objects && platform::fs::Exists(path + ".info")) {
            const StringList product = ReadTextLines(path + ".info");
            if (!product.empty() && !product.front().empty()) {
                SetMovieVariable(protocol::movie::CreateParts,
                                 ProductElementRecord(caption, path + ".c3d", product.front(), IniSettings));
                PlanSide.ElementDragActive = true;
                return true;
            }
        }

        // Width, length, height and elevation in mm, from the element's quva3d.ini line.
        std::array<double, 4> sizes{1000, 1000, 1000, 0};
        const StringList parts = SplitText(GetListKeyValue(caption, IniSettings), "*");
        for (std::size_t i = 0; i < sizes.size() && i < parts.size(); ++i) {
            double value = 0;
            if (platform::text::TryParseDouble(parts[i], value))
                sizes[i] = value;
        }
        using platform::text::FormatGeneral;
        std::string record = "name1=" + caption + "&width1=" + FormatGeneral(protocol::MmToPlanUnits(sizes[0]))
                             + "&length1=" + FormatGeneral(protocol::MmToPlanUnits(sizes[1]));
        if (platform::fs::Exists(path + ".qvw")) {
            record += "&data1=" + GetBlockDwgData(path + ".qvw");
        } else if (platform::fs::Exists(path + ".png")) {
            const auto [width, height] = GetPngSize(path + ".png");
            record += "&file1=" + path + ".png&bmpfw1=" + platform::text::FormatInt(width)
                      + "&bmpfh1=" + platform::text::FormatInt(height);
        } else {
            record += "&file1=" + path + "\\" + caption;
        }
        record += "&zheight1=" + FormatGeneral(sizes[2]) + "&xpos1=0&ypos1=0&rot1=0&zpos1=" + FormatGeneral(sizes[3]);
        SetMovieVariable(protocol::movie::CreateParts, record);
        PlanSide.ElementDragActive = true;
    } else if (state == MovieDrag::Move && PlanSide.ElementDragActive) {
        if (!GetMovieVariable(protocol::movie::ElementName).empty())
            SetMovieVariable(protocol::movie::DragMove,
                             StagePosition(x, y, Fit.MovieOffsetX, Fit.MovieOffsetY, Fit.MovieScale));
    }
    return true;
}

void TFormMain::ShockwaveFlash1DragDrop(const QMimeData* source, int x, int y)
{
    const std::optional<ElementDrag> element = ReadElementDrag(source);
    const bool palette = element && (element->list == ListViewBuildings->objectName().toStdString()
                                     || element->list == ListViewObjects->objectName().toStdString());
    if (!palette || !PlanSide.ElementDragActive)
        return;
    PlanSide.ElementDragActive = false;
    const std::string name = GetMovieVariable(protocol::movie::ElementName);
    if (!name.empty()) {
        // Furniture lands where it is let go as doors and windows do, instead of following the
        // pointer until a click; the last move may lie a few pixels before the drop.
        SetMovieVariable(protocol::movie::DragMove, StagePosition(x, y, Fit.MovieOffsetX, Fit.MovieOffsetY, Fit.MovieScale));
        SetMovieVariable(protocol::movie::DragDrop, "1");
    }
    if (Contains(name, "平开门") || Contains(name, "双开门") || Contains(name, "外飘窗"))
        SetHelpText("拖动门窗到墙的另一侧改变门窗里外开向，用镜像功能改变门窗左右开向");
}

}  // namespace designer

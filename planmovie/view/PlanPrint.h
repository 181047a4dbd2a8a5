// Printing the plan: the whole plan on one page at the largest usual drawing scale (1:20 ...
// 1:5000) that fits it, with the scale written under it. The page's printable width in mm (the
// host's `printerwidth_str`) fixes how many device pixels make a millimetre.
#pragma once

#include "planmovie/view/PlanPainter.h"

class QPaintDevice;

namespace planmovie {

// The scale's denominator the plan is printed at, for a page `pageWidthMm` by `pageHeightMm`.
[[nodiscard]] int PrintScale(const PlanRect& plan, double pageWidthMm, double pageHeightMm);

// Draws the plan on the device's first page; false when the device cannot be painted on.
bool PrintPlan(const PlanDocument& document, QPaintDevice& device, double printableWidthMm,
               const PaintOptions& options);

}  // namespace planmovie

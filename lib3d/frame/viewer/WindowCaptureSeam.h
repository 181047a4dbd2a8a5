// The null driver draws no pixels, so a grab of its window gives nothing. A capture put here
// stands in for that grab (tests give a synthetic picture); none is put by the library itself.
#pragma once

#include <QImage>

#include <functional>

namespace lib3d {

// width x height pixels of what the window would show.
using WindowCapture = std::function<QImage(int width, int height)>;

// The capture for windows that give no picture of their own; an empty one takes it away.
void SetNullDriverCapture(WindowCapture capture);

// The picture of the capture put in; null without one.
[[nodiscard]] QImage CaptureNullDriverWindow(int width, int height);

}  // namespace lib3d

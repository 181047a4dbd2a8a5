/*
 * Keeps one capture function for the whole process: setting replaces the one before, and a request
 * calls it with the size or returns a null image.
 */
#include "lib3d/frame/viewer/WindowCaptureSeam.h"

#include <utility>

namespace lib3d {

namespace {

WindowCapture& InstalledCapture()
{
    static WindowCapture capture;
    return capture;
}

}  // namespace

void SetNullDriverCapture(WindowCapture capture)
{
    InstalledCapture() = std::move(capture);
}

QImage CaptureNullDriverWindow(int width, int height)
{
    const WindowCapture& capture = InstalledCapture();
    return capture ? capture(width, height) : QImage();
}

}  // namespace lib3d

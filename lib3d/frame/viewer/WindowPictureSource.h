// Where the 3D window's picture comes from: the screen, or a source put in for as long as it
// lives (a run without a screen, as the null-driver tests, gives its own picture this way).
#pragma once

#include <QImage>

#include <functional>

namespace lib3d {

// A picture of the window's client area of that size.
using WindowPictureSource = std::function<QImage(int width, int height)>;

// The source put in; empty while none is.
[[nodiscard]] const WindowPictureSource& CurrentWindowPictureSource();

class ScopedWindowPictureSource {
public:
    explicit ScopedWindowPictureSource(WindowPictureSource source);
    ~ScopedWindowPictureSource();
    ScopedWindowPictureSource(const ScopedWindowPictureSource&) = delete;
    ScopedWindowPictureSource& operator=(const ScopedWindowPictureSource&) = delete;

private:
    WindowPictureSource previous_;
};

}  // namespace lib3d

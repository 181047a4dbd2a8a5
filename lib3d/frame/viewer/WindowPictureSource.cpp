// The picture source of the 3D window.
#include "lib3d/frame/viewer/WindowPictureSource.h"

#include <utility>

namespace lib3d {

namespace {

WindowPictureSource& Source()
{
    static WindowPictureSource source;
    return source;
}

}  // namespace

const WindowPictureSource& CurrentWindowPictureSource()
{
    return Source();
}

// The exchange installs the new source and keeps the replaced one for the destructor to put back,
// so nested scopes must end in reverse order of their creation.
ScopedWindowPictureSource::ScopedWindowPictureSource(WindowPictureSource source)
    : previous_(std::exchange(Source(), std::move(source)))
{
}

ScopedWindowPictureSource::~ScopedWindowPictureSource()
{
    Source() = std::move(previous_);
}

}  // namespace lib3d

// Binding an engine device's GLX context again.
#include "quvavr/GlxBinding.h"

#include <GL/glx.h>

namespace quvavr {

GlxBinding GlxBinding::Current()
{
    GlxBinding binding;
    binding.context = glXGetCurrentContext();
    if (binding.context) {
        binding.display = glXGetCurrentDisplay();
        binding.drawable = glXGetCurrentDrawable();
    }
    return binding;
}

bool GlxBinding::MakeCurrent() const
{
    if (Empty())
        return true;
    // Compared whole: Qt, after making a context of its own, binds the one it found current again
    // through its own display connection, a binding the engine did not make.
    if (glXGetCurrentContext() == context && glXGetCurrentDisplay() == display && glXGetCurrentDrawable() == drawable
        && glXGetCurrentReadDrawable() == drawable)
        return true;
    return glXMakeContextCurrent(static_cast<Display*>(display), drawable, drawable, static_cast<GLXContext>(context))
           != False;
}

}  // namespace quvavr

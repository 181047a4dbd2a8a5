// The OpenGL context an engine device draws with, bound again before it draws: Qt and its browser
// engine make contexts of their own current on the same thread and leave them, or none, current.
// GLX stays inside the .cpp: Xlib's macros clash with Irrlicht's and Qt's names.
#pragma once

namespace quvavr {

class GlxBinding {
public:
    // No context: MakeCurrent does nothing.
    GlxBinding() = default;

    // The context current on this thread, with the display and the drawable it is bound to; an
    // empty binding when none is.
    [[nodiscard]] static GlxBinding Current();

    [[nodiscard]] bool Empty() const { return context == nullptr; }
    // Binds the context to its display and drawable on this thread unless exactly that is
    // current; nothing for an empty binding. False when GLX refuses.
    bool MakeCurrent() const;

private:
    void* display = nullptr;  // the X display the context was made on
    unsigned long drawable = 0;
    void* context = nullptr;
};

}  // namespace quvavr

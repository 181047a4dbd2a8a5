// The edit tools of the laying canvas, one per object kind, as the window registers them.
#pragma once

namespace paving {

class TMyCanvas;

void AddEditTools(TMyCanvas& canvas);

}  // namespace paving

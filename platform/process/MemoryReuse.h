// How the process's heap treats freed memory.
#pragma once

namespace platform::process {

// Freed memory stays with the process for the next allocations, up to a bound, instead of going
// back to the system at once. Opening a design frees the scene before it builds the next one:
// given back, every page of the new scene is faulted in afresh, which costs a big design more per
// wall than a small one whose pages the heap happens to keep. Call it first thing in main.
void KeepFreedMemoryForReuse();

}  // namespace platform::process

#pragma once
// The browser's frame loop. A page may not loop on its own: it hands the browser a callback
// for each animation frame and returns. Only built for the browser.
#include <functional>

namespace seabed::web {

// Calls `frame` once per animation frame until it returns false. Does not return to its
// caller: the call stack above it, and so everything its callers own, stays alive for as long
// as the page runs.
void RunPageLoop(std::function<bool()> frame);

}  // namespace seabed::web

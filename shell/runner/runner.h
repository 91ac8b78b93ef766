#pragma once

namespace sonavela {

// Runs the app until its last window is gone: reuses a running instance when one answers,
// otherwise serves the page itself and watches the app window.
void runApp();

}  // namespace sonavela

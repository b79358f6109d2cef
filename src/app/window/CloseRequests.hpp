#pragma once

namespace glyphmere {

// GTK drops a window's close request from the window manager (its close button, WM_DELETE_WINDOW)
// while a modal window of its group is shown. Once installed (once per process; later calls do
// nothing), such a request closes the window as GTK closes it without a modal window: through its
// close request.
void keepCloseRequestsUnderModalWindows();

}  // namespace glyphmere

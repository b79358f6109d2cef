#pragma once

namespace glyphmere {

// GTK drops a window's close request from the window manager (its close button, WM_DELETE_WINDOW)
// while a modal window of its group is shown. Once installed (once per process; later calls do
// nothing), such a request closes the window as GTK closes it without a modal window: through its
// close request.
void keepCloseRequestsUnderModalWindows();

// GTK 4.8 hides a window without closing the autohiding popovers open in it (a menu open when
// the window manager closes the window): such a popover keeps GTK's grab of the window group
// after its window has gone, and every key and click meant for the other windows goes to it.
// Once installed (once per process), every window that is unmapped closes the popovers in it.
void closePopoversWithTheirWindows();

}  // namespace glyphmere

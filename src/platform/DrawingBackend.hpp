#pragma once
#include <filesystem>

namespace glyphmere::DrawingBackend {

// Whether OpenGL can run on a graphics device here: a DRM render or card node in
// devices/"dri", or the NVIDIA driver's control device.
bool hasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// Without a graphics device OpenGL is Mesa's software rasteriser, which draws this program's
// views slower than Cairo and costs some 60 MB and half a second to start. Then, unless the
// user chose a renderer or GDK debug flags, the views draw with Cairo and GDK leaves OpenGL
// alone. Cairo chosen by the user without debug flags leaves OpenGL alone as well. Call before
// GTK starts.
void chooseForThisMachine(const std::filesystem::path& devices = "/dev");

}  // namespace glyphmere::DrawingBackend

// The builder's self-check in JavaScriptCore, then the return bridge's. Built apart from the
// core with the return bridge's check, whose JavaScriptCore context it shares.
#include "spaces/export/AdobeTypeSystemExporter.hpp"

namespace glyphmere::AdobeTypeSystemExporter {

void selfTest() {
    checkBuilder([](const std::vector<TypeDirection>& directions, std::string_view title,
                    AdobeTypeSystemTarget target) { return script(directions, title, target); },
                 AdobeTypeSystemReturnBridge::javaScriptCoreRun);
    AdobeTypeSystemReturnBridge::selfTest();
}

}  // namespace glyphmere::AdobeTypeSystemExporter

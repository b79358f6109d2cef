#pragma once
#include <cstddef>
#include <string>

namespace glyphmere {

class VuveZirStore;

// The proof strip without a display: its texts and the binding of its field to the
// project's stored proof text.
namespace VuveZirProofStrip {

inline constexpr std::size_t textLimit = 2000;
inline constexpr double saveDelay = 0.35;

// The hint beside the title while expanded.
std::string hint(const std::string& previewText);
// The collapse button's help and accessibility label.
std::string toggleLabel(bool expanded);
// "pan-up-symbolic" while expanded, "pan-down-symbolic" while collapsed.
const char* toggleIcon(bool expanded);

// The stored proof text of the project; empty for an unknown id.
std::string previewText(const VuveZirStore& store, const std::string& projectID);
// A typed text: its first 2,000 characters stored without saving, saved shortly after.
// Ignored for an unknown id or while the store is read-blocked.
void setPreviewText(VuveZirStore& store, const std::string& projectID, const std::string& text);
// Return in the field: saves at once when a save is outstanding.
void submit(VuveZirStore& store);

}  // namespace VuveZirProofStrip
}  // namespace glyphmere

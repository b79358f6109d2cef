#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "platform/Date.hpp"

namespace glyphmere {

class StudioEditorSession;
class StudioStore;
struct TypeBoard;

// The axis and feature settings the Library keeps for a face.
struct StudioFaceSettings {
    std::map<std::int64_t, double> axes;
    std::map<std::string, std::int64_t> features;
    bool operator==(const StudioFaceSettings&) const = default;
};

// What the board editor asks of the Library: its editing session, the Spaces store, the
// installed faces with their saved settings, the usage history and the font picker's filter.
// app/ answers it from the Library; main thread only.
class StudioEditorLibrary {
public:
    virtual ~StudioEditorLibrary() = default;
    virtual std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) = 0;
    virtual StudioStore& studio() = 0;
    // Whether the catalogue has a face of that PostScript name.
    virtual bool hasFace(const std::string& postScriptName) const = 0;
    virtual StudioFaceSettings savedSettings(const std::string& postScriptName) const = 0;
    virtual void recordFontUse(const std::string& postScriptName, Date date) = 0;
    // The PostScript names of the faces the font picker offers, in its order.
    virtual std::vector<std::string> offeredFaces(const std::string& collection, const std::string& category,
                                                  const std::string& search) = 0;
    // Whether the catalogue is loading, and whether it holds any family yet.
    virtual bool loading() const { return false; }
    virtual bool hasFamilies() const { return true; }
    // Emitted after the Library changed (catalogue, records, loading).
    sigc::signal<void()>& signalChanged() { return changed_; }

protected:
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

// The sheets the Dizivadevu Vodazi workspace presents, each built by the slot its own
// feature fills. A slot builds the sheet's window; the workspace makes it modal and
// transient for its own window, presents it, and ends the presentation when the window
// hides. While a slot is empty the entries that would open its sheet are not shown.
struct VuveZirSheetFactories {
    // An import's resulting project and the project it updates (none: a new project);
    // true when it was taken.
    using ImportHandler =
        std::function<bool(const VuveZirProject& result, const std::optional<VuveZirProject>& existing)>;
    // The edited project and the character to show; true when it was taken.
    using DesignHandler =
        std::function<bool(const VuveZirProject& edited, const std::optional<std::string>& character)>;
    using GlyphHandler = std::function<void(const VuveZirGlyph& glyph)>;
    using ProjectHandler = std::function<void(const VuveZirProject& project)>;
    // The completed project; true when it was stored.
    using ProjectApplyHandler = std::function<bool(const VuveZirProject& project)>;

    std::function<std::unique_ptr<Gtk::Window>(const std::optional<VuveZirProject>& currentProject,
                                               const std::string& selectedCharacter, ImportHandler onImport)>
        artworkImport;
    std::function<std::unique_ptr<Gtk::Window>(const VuveZirProject& project, const std::string& character,
                                               DesignHandler onApply)>
        design;
    std::function<std::unique_ptr<Gtk::Window>(const VuveZirGlyph& original, const VuveZirMetrics& metrics,
                                               GlyphHandler onApply)>
        smoothing;
    std::function<std::unique_ptr<Gtk::Window>(ProjectHandler onOpen)> examples;
    std::function<std::unique_ptr<Gtk::Window>(const VuveZirMetrics& metrics, const VuveZirGlyph& glyph)>
        metricsGuide;
    std::function<std::unique_ptr<Gtk::Window>(const VuveZirProject& project, ProjectApplyHandler onApply)>
        starterAssist;

    static VuveZirSheetFactories& shared();
};

}  // namespace glyphmere

// The sheets and alerts of the Library workspace.
#include <gtkmm.h>

#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "library/views/CompareView.hpp"
#include "library/views/FontDiscoveryView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryToolsView.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/TypeboardRoleMapper.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "platform/Defaults.hpp"

namespace glyphmere {

// Reconciles the open sheets with the model in two passes. The first maps each wanted kind to an
// identity and closes sheets that are no longer wanted or stand for something else, and the second
// builds what is missing. A sheet whose identity is unchanged is left alone, so its window and
// input survive unrelated changes.
void LibraryWorkspaceView::syncSheets() {
    // Cleared before any work, so a change made while sheets are being built or closed can queue
    // another pass.
    syncPending_ = false;
    std::map<std::string, std::string> wanted;
    if (library_.showTools()) wanted["tools"] = "";
    // The comparison follows the shortlist itself.
    if (library_.showCompare()) wanted["compare"] = "";
    if (library_.typeboardDraft()) wanted["typeboard"] = library_.typeboardDraft()->id;
    if (showDiscovery_) wanted["discovery"] = "";
    if (library_.detail()) wanted["detail"] = library_.detail()->name;
    if (state_.showCollection) wanted["collection"] = "";
    if (!library_.message().empty()) wanted["message"] = library_.message();

    for (auto it = sheets_.begin(); it != sheets_.end();) {
        auto found = wanted.find(it->first);
        // For example, with the detail sheet open on "Lora", a model that now shows "Inter" has
        // the kind but another identity, so the old sheet goes here and a new one is built below.
        if (found == wanted.end() || found->second != it->second.identity) {
            // The handler would write to the model: for a replaced detail sheet it would clear the
            // detail that has just been chosen. It is therefore detached before the window is
            // hidden.
            it->second.window->onDismiss = nullptr;
            it->second.window->hide();
            it = sheets_.erase(it);
        } else {
            ++it;
        }
    }
    // Sheets belong to the window, shown whichever workspace it shows.
    auto* parent = dynamic_cast<Gtk::Window*>(get_root());
    // Closing has already happened at this point, but nothing is presented without a mapped
    // window. windowMapped() queues the pass that catches up.
    if (parent == nullptr || !parent->get_mapped()) return;
    for (const auto& [kind, identity] : wanted) {
        // A kind still in the map has the right identity after the first loop. The message waits
        // because its parent depends on whether the tools sheet is up.
        if (sheets_.contains(kind) || kind == "message") continue;
        auto window = buildSheet(kind, parent);
        if (!window) continue;
        window->present();
        sheets_[kind] = Presented{identity, std::move(window)};
    }
    // The message comes last and stands over the modal tools sheet when that is up, as its
    // transient: a window manager keeps it above the sheet, and the sheet takes no click meant
    // for it.
    if (!wanted.contains("message")) return;
    const auto tools = sheets_.find("tools");
    Gtk::Window* over = tools != sheets_.end() ? tools->second.window.get() : parent;
    if (const auto shown = sheets_.find("message"); shown != sheets_.end()) {
        // An alert already over the right window stays. One shown over the main window before the
        // tools sheet opened is closed and built again over that sheet.
        if (shown->second.window->get_transient_for() == over) return;
        shown->second.window->onDismiss = nullptr;
        shown->second.window->hide();
        sheets_.erase(shown);
    }
    if (auto window = buildSheet("message", over)) {
        window->present();
        sheets_["message"] = Presented{wanted["message"], std::move(window)};
    }
}

// Builds the window for one kind without presenting it; an unknown kind gives null. The typeboard
// and detail branches dereference the model's optional values, so those kinds may be asked for
// only while the values are set.
std::unique_ptr<LibrarySheet> LibraryWorkspaceView::buildSheet(const std::string& kind, Gtk::Window* parent) {
    const Defaults& defaults = Defaults::standard();
    const std::string preview = LibraryPreviewCommands::previewText(defaults);
    const double size = LibraryPreviewCommands::previewSize(defaults);
    std::unique_ptr<LibrarySheet> sheet;

    if (kind == "tools") {
        // The sheet stays up across tool changes and rebuilds its hosted tool itself.
        sheet = std::make_unique<LibraryToolsView>(library_, parent);
    } else if (kind == "compare") {
        auto compare = std::make_unique<CompareView>(library_, preview, size, parent);
        compare->openBrowser = [this](const std::string& scope) {
            if (openBrowser) openBrowser(scope);
        };
        // Dismissal clears the flag that asked for the sheet, so the next sync finds the kind
        // unwanted and drops its map entry. The handlers below follow the same pattern.
        compare->onDismiss = [this] { library_.setShowCompare(false); };
        sheet = std::move(compare);
    } else if (kind == "typeboard") {
        sheet = std::make_unique<TypeboardRoleMapper>(library_, *library_.typeboardDraft(),
                                                      typeboardDestination, parent);
        sheet->onDismiss = [this] { library_.setTypeboardDraft(std::nullopt); };
    } else if (kind == "discovery") {
        const auto& filtered = library_.filtered();
        // Copied, so the list handed to the sheet is the filter result of this moment.
        std::vector<Family> eligible(filtered.begin(), filtered.end());
        sheet = std::make_unique<FontDiscoveryView>(
            library_, std::move(eligible), LibraryWorkspaceRules::discoveryPreviewText(preview), parent);
        sheet->onDismiss = [this] { setShowDiscovery(false); };
    } else if (kind == "detail") {
        const Family family = *library_.detail();
        sheet = std::make_unique<DetailView>(
            library_, family, LibraryWorkspaceRules::detailPreviewText(preview, family.name), size, parent);
        sheet->onDismiss = [this] { library_.setDetail(std::nullopt); };
    } else if (kind == "collection") {
        sheet = std::make_unique<LibrarySheet>("New collection", parent);
        auto* field = Gtk::make_managed<Gtk::Entry>();
        field->set_placeholder_text("Collection name");
        // Filled before the change handler is connected. The typed name lives in the view, so it
        // outlasts the field until close() clears it.
        field->set_text(collectionName_);
        field->set_activates_default(true);
        field->set_name("collection-name");
        gtk_accessible_update_property(GTK_ACCESSIBLE(field->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       "Collection name", -1);
        field->signal_changed().connect([this, field] { collectionName_ = field->get_text(); });
        sheet->addWidget(*field);
        Gtk::Label& explanation = sheet->addLine(
            "Add families through their \u2022\u2022\u2022 menu or by right-clicking a preview.", true);
        // Changes only state and leaves the removal to the idle sync, so a button's click handler
        // does not destroy the window it is running in.
        auto close = [this] {
            collectionName_.clear();
            state_.showCollection = false;
            scheduleSync();
        };
        sheet->onDismiss = close;
        sheet->addButton("Cancel", close);
        sheet->addButton(
            "Create",
            [this, close, &explanation] {
                // A blank name keeps the alert open; a failed save is told by the Library.
                if (auto refusal = LibrarySidebarRules::newCollectionRefusal(collectionName_)) {
                    explanation.set_text(*refusal);
                    return;
                }
                // Must come before close(), which empties the name.
                library_.createEmptyCollection(collectionName_);
                close();
            },
            true);
        field->grab_focus();
    } else if (kind == "message") {
        sheet = std::make_unique<LibrarySheet>("Glyphmere", parent, LibrarySheet::Kind::alert);
        sheet->addLine(library_.message());
        sheet->onDismiss = [this] { library_.setMessage(""); };
        // The settings file kept unreadable is written again only through this reset.
        if (Defaults::standard().heldUnreadable()) {
            // Success empties the message, which makes the alert unwanted. Failure stores a new
            // text, and since the text is the alert's identity, the next sync replaces the alert
            // with one giving the reason.
            sheet->addButton("Reset Settings", [this] {
                try {
                    Defaults::standard().reset();
                    library_.setMessage("");
                } catch (const std::exception& failure) {
                    library_.setMessage(std::string("The settings could not be reset: ") + failure.what());
                }
            });
        }
        sheet->addDismissButton("OK");
    }
    return sheet;
}

}  // namespace glyphmere

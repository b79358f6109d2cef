// The sheets and alerts of the Library window root.
#include <gtkmm.h>

#include "app/shell/KeyboardShortcuts.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/ContentView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace {

// Gives each guide its own identity text, so syncSheets sees a move from "about" to "tour" as a
// different sheet although both have the kind "guide".
std::string guideName(GlyphmereGuide guide) {
    switch (guide) {
        case GlyphmereGuide::tour:
            return "tour";
        case GlyphmereGuide::about:
            return "about";
        case GlyphmereGuide::shortcuts:
            return "shortcuts";
    }
    // Covers a value that matches none of the cases; without it such a value would run off the end
    // of the function, which is undefined.
    return "";
}

// The cast cuts the fraction off instead of rounding, so 35.9 is shown as 35 pt.
std::string sizeText(double size) {
    return NumberFormat::integer(static_cast<long long>(size)) + " pt";
}

// A separator goes in only once the text has content, so none leads or trails: "A" and "B" with a
// line break give two lines, and no names give an empty text.
std::string joined(const std::vector<std::string>& names, const std::string& separator) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

}  // namespace

// Brings the open sheets in line with the state in three steps: it lists the wanted sheets as kind
// and identity, closes those no longer wanted or whose identity differs, and opens the missing
// ones. A sheet that matches on both is left alone, so a second run with nothing changed does
// nothing.
void ContentView::syncSheets() {
    // Cleared before the work rather than after it, so a flag raised while the sheets below are
    // being changed is not wiped out at the end.
    syncPending_ = false;
    std::map<std::string, std::string> wanted;
    if (library_.showTools()) wanted["tools"] = library_.toolsTab();
    // The sheet's lines are written once, so the joined names serve as its identity: adding,
    // removing or reordering a family changes the text and brings a freshly built sheet.
    if (library_.showCompare()) wanted["compare"] = joined(library_.comparison(), "\n");
    if (library_.typeboardDraft()) wanted["typeboard"] = library_.typeboardDraft()->id;
    // An empty identity cannot differ from itself, so this sheet stays as it was built for as long
    // as the flag is set.
    if (showDiscovery_) wanted["discovery"] = "";
    if (library_.detail()) wanted["detail"] = library_.detail()->name;
    if (state_.guide) wanted["guide"] = guideName(*state_.guide);
    if (state_.showColors) wanted["colors"] = "";
    if (state_.showCollection) wanted["collection"] = "";
    // The message is its own identity: a different message replaces the sheet on show, while the
    // same text again leaves it in place.
    if (!library_.message().empty()) wanted["message"] = library_.message();

    for (auto it = sheets_.begin(); it != sheets_.end();) {
        auto found = wanted.find(it->first);
        if (found == wanted.end() || found->second != it->second.identity) {
            // onDismiss clears the state behind the sheet. For a replaced sheet that state already
            // holds the new content, such as the next family in detail, so the handler is detached
            // before the window is hidden.
            it->second.window->onDismiss = nullptr;
            it->second.window->hide();
            // erase returns the following entry, which is why the iterator is advanced by hand
            // only in the other branch.
            it = sheets_.erase(it);
        } else {
            ++it;
        }
    }
    auto* parent = dynamic_cast<Gtk::Window*>(get_root());
    // Closing above works without a window, but opening needs a mapped one as parent. What is
    // wanted stays unopened until a later sync.
    if (parent == nullptr || !get_mapped()) return;
    for (const auto& [kind, identity] : wanted) {
        // The kind alone is enough here, since entries with an outdated identity were erased
        // above.
        if (sheets_.contains(kind)) continue;
        auto window = buildSheet(kind, parent);
        if (!window) continue;
        window->present();
        // The entry takes over ownership of the window, so the sheet lives until the loop above
        // erases it.
        sheets_[kind] = Presented{identity, std::move(window)};
    }
}

// Builds the sheet for one kind without presenting it. Preview text, size and library content are
// read once, here; the handlers change the state and leave it to syncSheets to take the sheet
// down.
std::unique_ptr<LibrarySheet> ContentView::buildSheet(const std::string& kind, Gtk::Window* parent) {
    const Defaults& defaults = Defaults::standard();
    const std::string preview = LibraryPreviewCommands::previewText(defaults);
    const double size = LibraryPreviewCommands::previewSize(defaults);
    std::unique_ptr<LibrarySheet> sheet;

    if (kind == "tools") {
        sheet = std::make_unique<LibrarySheet>("Library Tools", parent);
        sheet->addLine("Tab: " + library_.toolsTab());
        // Clears the flag that made the sheet wanted; otherwise the next sync would count it as
        // wanted still.
        sheet->onDismiss = [this] { library_.setShowTools(false); };
        sheet->addDismissButton("Done");
    } else if (kind == "compare") {
        sheet = std::make_unique<LibrarySheet>("Compare", parent);
        const auto families = library_.compared();
        if (families.empty()) sheet->addLine("No families are shortlisted.", true);
        for (const Family& family : families) sheet->addLine(family.name);
        sheet->addLine("Preview \u201c" + preview + "\u201d at " + sizeText(size), true);
        sheet->onDismiss = [this] { library_.setShowCompare(false); };
        sheet->addDismissButton("Done");
    } else if (kind == "typeboard") {
        // syncSheets asks for this kind only when a draft is set, which the dereference relies on.
        // The copy lets the create handler work even after a dismissal has reset the library's
        // draft.
        const TypeboardSeedDraft draft = *library_.typeboardDraft();
        sheet = std::make_unique<LibrarySheet>("New typeboard", parent);
        sheet->addLine(draft.source, true);
        for (const std::string& font : draft.fonts) sheet->addLine(font);
        sheet->onDismiss = [this] { library_.setTypeboardDraft(std::nullopt); };
        sheet->addDismissButton("Cancel", false);
        sheet->addButton(
            "Create Typeboard", [this, draft] { library_.createTypeboard(draft, draft.suggested); }, true);
    } else if (kind == "discovery") {
        sheet = std::make_unique<LibrarySheet>("Rediscover fonts", parent);
        const auto count = static_cast<long long>(library_.filtered().size());
        // The singular is for exactly one family, so zero reads "0 eligible families".
        sheet->addLine(NumberFormat::integer(count) +
                       (count == 1 ? " eligible family" : " eligible families"));
        sheet->addLine("Preview \u201c" + LibraryWindowRules::discoveryPreviewText(preview) + "\u201d", true);
        sheet->onDismiss = [this] { setShowDiscovery(false); };
        sheet->addDismissButton("Done");
    } else if (kind == "detail") {
        const Family family = *library_.detail();
        sheet = std::make_unique<LibrarySheet>(family.name, parent);
        sheet->addLine("All styles", true);
        // A face without a style name is listed under its full name, so no line is blank.
        for (const Face& face : family.faces) sheet->addLine(face.style.empty() ? face.name : face.style);
        sheet->addLine("Preview \u201c" + LibraryWindowRules::detailPreviewText(preview, family.name) +
                           "\u201d at " + sizeText(size),
                       true);
        sheet->onDismiss = [this] { library_.setDetail(std::nullopt); };
        sheet->addDismissButton("Done");
    } else if (kind == "guide" && state_.guide == GlyphmereGuide::tour) {
        sheet = std::make_unique<LibrarySheet>("Welcome to Glyphmere", parent);
        sheet->addLine(
            "Choose, combine and make type: browse your fonts in the Library, pair them on typeboards "
            "in Spaces, and draw your own letters in Dizivadevu Vodazi.");
        sheet->addLine("Step 1", true);
        // Leaving the tour passes no mode, while each of the buttons below passes the mode it is
        // labelled with.
        sheet->onDismiss = [this] { finishTour(std::nullopt); };
        sheet->addDismissButton("Not Now", false);
        for (WorkspaceMode mode : allWorkspaceModes) {
            sheet->addButton(
                "Start in " + std::string(rawName(mode)), [this, mode] { finishTour(mode); },
                mode == WorkspaceMode::library);
        }
    } else if (kind == "guide" && state_.guide == GlyphmereGuide::about) {
        sheet = std::make_unique<LibrarySheet>("About Glyphmere", parent);
        sheet->addLine("Glyphmere chooses, combines and makes type.");
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        // The handler only changes the guide. The new guide has another identity, so the next sync
        // swaps this sheet for that one.
        sheet->addButton("Take the Tour", [this] { setGuide(GlyphmereGuide::tour); });
        sheet->addButton("Keyboard Shortcuts", [this] { setGuide(GlyphmereGuide::shortcuts); });
        sheet->addDismissButton("Close");
    } else if (kind == "guide" && state_.guide == GlyphmereGuide::shortcuts) {
        sheet = std::make_unique<LibrarySheet>("Keyboard Shortcuts", parent);
        auto* list = Gtk::make_managed<Gtk::Grid>();
        list->set_column_spacing(16);
        list->set_row_spacing(4);
        int row = 0;
        for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
            // Skipped entries take no grid row, and the test must come before front(), which needs
            // a non-empty list.
            if (shortcut.accelerators.empty()) continue;
            guint key = 0;
            GdkModifierType modifiers{};
            std::string keys;
            // Only the first accelerator is shown. If it does not parse, the title is still
            // listed, with empty keys beside it.
            if (gtk_accelerator_parse(shortcut.accelerators.front().c_str(), &key, &modifiers)) {
                gchar* label = gtk_accelerator_get_label(key, modifiers);
                // GTK hands over a newly allocated string, so it is copied and then freed.
                keys = label;
                g_free(label);
            }
            auto* title = Gtk::make_managed<Gtk::Label>(shortcut.title);
            title->set_halign(Gtk::Align::START);
            auto* accelerator = Gtk::make_managed<Gtk::Label>(keys);
            accelerator->set_halign(Gtk::Align::END);
            accelerator->add_css_class("dim-label");
            list->attach(*title, 0, row);
            list->attach(*accelerator, 1, row);
            ++row;
        }
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroller->set_child(*list);
        scroller->set_min_content_height(360);
        scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        sheet->addWidget(*scroller);
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        sheet->addDismissButton("Done");
    } else if (kind == "colors") {
        sheet = std::make_unique<LibrarySheet>("Preview Colors", parent);
        const bool custom = defaults.boolValue("customPreviewColors", false);
        // The setting decides only this wording; the ink and paper values are listed either way.
        sheet->addLine(custom ? "Custom preview colours" : "Preview colours follow the appearance");
        sheet->addLine("Ink #" + defaults.stringValue("previewInkHex", "EEEEEE") + ", paper #" +
                           defaults.stringValue("previewPaperHex", "202020"),
                       true);
        sheet->onDismiss = [this] {
            // This is a plain field of the view, so the handler has to ask for the sync itself.
            state_.showColors = false;
            scheduleSync();
        };
        sheet->addDismissButton("Done");
    } else if (kind == "collection") {
        sheet = std::make_unique<LibrarySheet>("New collection", parent);
        auto* field = Gtk::make_managed<Gtk::Entry>();
        field->set_placeholder_text("Collection name");
        // Starts from the name kept in the view, to which each later edit is written back, so
        // typed text outlives a rebuilt sheet until close clears it.
        field->set_text(collectionName_);
        field->set_activates_default(true);
        field->set_name("collection-name");
        field->signal_changed().connect([this, field] { collectionName_ = field->get_text(); });
        sheet->addWidget(*field);
        sheet->addLine("Add families through their \u2022\u2022\u2022 menu or by right-clicking a preview.",
                       true);
        auto close = [this] {
            collectionName_.clear();
            state_.showCollection = false;
            scheduleSync();
        };
        sheet->onDismiss = close;
        sheet->addButton("Cancel", close);
        sheet->addButton(
            "Create",
            [this, close] {
                // The outcome is not examined: an empty name or a failed save changes nothing.
                library_.createEmptyCollection(collectionName_);
                // Comes last because it clears the name that the call above reads.
                close();
            },
            true);
        // Waits until the field has been added to the sheet, as a widget outside a window cannot
        // take the focus.
        field->grab_focus();
    } else if (kind == "message") {
        sheet = std::make_unique<LibrarySheet>("Glyphmere", parent);
        sheet->addLine(library_.message());
        // An empty message is how syncSheets knows that there is nothing to show.
        sheet->onDismiss = [this] { library_.setMessage(""); };
        sheet->addDismissButton("OK");
    }
    // Null when no branch matched; syncSheets then skips the kind and records nothing.
    return sheet;
}

}  // namespace glyphmere

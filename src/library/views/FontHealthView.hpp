#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtkmm.h>

#include "library/health/FontHealthPanel.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class Library;
class LibrarySheet;

// The "Font Health" tool: inspects the Library's font files (on a worker thread), chosen
// files or the file the Library requested, lists the results with their filter and summary,
// and shows the selected result's names, findings and proposed fixes with the repaired-copy
// export and the in-place repair of an eligible original. The rules are FontHealthPanel's
// and FontHealthRepair's.
class FontHealthView : public Gtk::Box {
public:
    explicit FontHealthView(Library& library);
    ~FontHealthView() override;

    const FontHealthPanel& panel() const { return panel_; }

    void scanLibrary();
    // The open panel, then inspectFiles with the chosen files.
    void inspectFile();
    void inspectFiles(const std::vector<std::filesystem::path>& files);
    // Takes Library::repairURL; runs each time the view is shown.
    void consumeRequestedFile();
    void select(const FontInspection& inspection);
    void setQuery(const std::string& query);
    void setShowClean(bool showClean);
    void setUserFontsOnly(bool userFontsOnly);
    void setFix(FontRepairAction action, bool ticked);

    // The save panel, then exportCopyTo.
    void exportCopy(const FontInspection& inspection);
    void exportCopyTo(const FontInspection& inspection, const std::filesystem::path& destination);
    // Checks and reads the file, then asks; the repair runs once "Repair & Keep Backup" is chosen.
    void repairOriginal(const FontInspection& inspection);
    std::optional<std::string> repairOriginalDisabledReason(const FontInspection& inspection) const;
    // The confirmation on show, if any.
    LibrarySheet* alert() const { return alert_.get(); }

private:
    void scheduleUpdate();
    void update();
    Gtk::Widget* resultRow(const FontInspection& inspection);
    Gtk::Widget* detail(const FontInspection& inspection);
    Gtk::Widget* placeholder();
    void updateActions();
    void confirmRepair(std::function<void(bool)> reply);

    Library& library_;
    FontHealthPanel panel_;

    Gtk::Spinner spinner_;
    Gtk::Button scan_{"Scan Library"};
    Gtk::Button inspect_{"Inspect file\u2026"};
    Gtk::SearchEntry search_;
    Gtk::CheckButton userFonts_{"User fonts only"};
    Gtk::CheckButton showClean_{"Show clean files"};
    Gtk::Label summary_;
    Gtk::Paned split_{Gtk::Orientation::HORIZONTAL};
    NestLazyRows list_{5};
    Gtk::Box detailHolder_{Gtk::Orientation::VERTICAL};
    Gtk::Label status_;

    // The detail pane's action row, updated as fixes are ticked.
    Gtk::Button* exportButton_ = nullptr;
    Gtk::Button* repairButton_ = nullptr;
    Gtk::Label* reasonLabel_ = nullptr;
    std::vector<FontInspection> rows_;  // the listed results, copied when the list is rebuilt

    std::unique_ptr<LibrarySheet> alert_;
    bool updating_ = false;
    bool updatePending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::jthread worker_;
};

}  // namespace glyphmere

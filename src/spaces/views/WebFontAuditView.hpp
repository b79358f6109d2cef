#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "spaces/audit/WebFontAuditSheet.hpp"

namespace glyphmere {

// The web font audit sheet: a modal window over its parent that asks, for one typeboard,
// "What will this typography cost my page?". It shows the canvas scope, the licensed WOFF2
// folders of the Library, the style scope, the summary cards, one card per audited style and
// the variable-versus-static comparisons, and copies the plain-text report. The state and its
// runs are WebFontAuditSheet's; this window draws them and forwards the user's choices.
class WebFontAuditView : public Gtk::Window {
public:
    // initialCanvasIDs empty: every canvas. The sheet starts its scan and first run at once.
    WebFontAuditView(TypeBoard board, WebFontAuditLibrary& library,
                     const std::set<std::string>& initialCanvasIDs, Gtk::Window* parent);
    ~WebFontAuditView() override;

    // Called once the sheet has closed, in any way; the owner may then destroy it.
    std::function<void()> onDismiss;

    // Chooses one folder and answers it, or nothing when cancelled. The default shows the
    // desktop's folder chooser.
    using FolderChooser = std::function<void(std::function<void(std::optional<std::filesystem::path>)>)>;
    void setFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }

    WebFontAuditSheet& sheet() { return *sheet_; }
    // The checkbox of a canvas or of a font name, when shown.
    Gtk::CheckButton* canvasCheck(const std::string& canvasID);
    Gtk::CheckButton* styleCheck(const std::string& fontName);
    Gtk::Button& doneButton() { return done_; }
    Gtk::Button& copyButton() { return copy_; }
    Gtk::Button& refreshButton() { return refresh_; }
    Gtk::Button& addFolderButton() { return addFolder_; }
    Gtk::Label& messageLabel() { return message_; }
    Gtk::ScrolledWindow& scroller() { return scroller_; }
    // Removes a stored folder, as its row's "Remove" button does.
    Gtk::Button* removeButton(const std::string& path);
    // Brings the drawing up to date with the sheet now (changes are otherwise drawn at idle).
    void refresh();

private:
    void dismiss();
    void scheduleRefresh();
    void chooseFolder();
    void buildScope();
    void refreshScope();
    void refreshAssets();
    void refreshStyles();
    void refreshResults();
    void refreshFooter();

    std::shared_ptr<WebFontAuditSheet> sheet_;
    FolderChooser chooser_;
    bool dismissed_ = false;
    bool refreshQueued_ = false;
    bool updating_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Gtk::Box root_{Gtk::Orientation::VERTICAL, 0};
    Gtk::Button done_{"Done"};
    Gtk::ScrolledWindow scroller_;
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 20};
    Gtk::Box canvasRow_{Gtk::Orientation::HORIZONTAL, 14};
    std::map<std::string, Gtk::CheckButton*> canvasChecks_;
    Gtk::Box assets_{Gtk::Orientation::VERTICAL, 8};
    Gtk::Spinner assetSpinner_;
    Gtk::Button refresh_{"Refresh"};
    Gtk::Button addFolder_{"Add WOFF2 folder\u2026"};
    Gtk::Box folderList_{Gtk::Orientation::VERTICAL, 8};
    std::optional<std::vector<WebFontAuditSheetRules::FolderRow>> shownFolders_;
    std::map<std::string, Gtk::Button*> removeButtons_;
    Gtk::FlowBox styleGrid_;
    std::optional<std::vector<std::string>> shownStyles_;
    std::map<std::string, Gtk::CheckButton*> styleChecks_;
    Gtk::Box results_{Gtk::Orientation::VERTICAL, 20};
    std::optional<WebFontAuditReport> shownReport_;
    Gtk::Spinner runSpinner_;
    Gtk::Label message_;
    Gtk::Button copy_{"Copy report"};
    sigc::connection sheetWatch_, libraryWatch_;
};

}  // namespace glyphmere

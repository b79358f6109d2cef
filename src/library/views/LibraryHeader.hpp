#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class AdvancedFiltersView;
class Library;
class LibrarySearchView;
class NestEditableName;
class PreviewColorsView;

// One child kept between a least and a largest width; its natural width is clamped too, or
// replaced by `ideal` when one is given. A `whole` clamp asks for the child's natural width
// (up to the largest) as its least, so a title shrinks only once it is longer than that.
class LibraryWidthClamp : public Gtk::Widget {
public:
    LibraryWidthClamp(int minimum, int maximum, int ideal = -1, bool whole = false);
    ~LibraryWidthClamp() override;
    void setChild(Gtk::Widget& child);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural,
                       int& minimum_baseline, int& natural_baseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    // The child sits in a box of the clamp's own, which the clamp unparents when it goes.
    Gtk::Box child_;
    int minimum_, maximum_, ideal_;
    bool whole_;
};

// Two arrangements of the same controls: the wide one while it fits, else the narrow one.
class LibraryFittingPair : public Gtk::Widget {
public:
    LibraryFittingPair();
    ~LibraryFittingPair() override;
    void setChildren(Gtk::Widget& wide, Gtk::Widget& narrow);
    // The arrangement of the last allocation.
    bool wide() const { return wide_; }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural,
                       int& minimum_baseline, int& natural_baseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    Gtk::Box wideChild_;
    Gtk::Box narrowChild_;
    bool wide_ = true;
};

// What the header asks of the view that holds it. Each may be left empty.
struct LibraryHeaderActions {
    std::function<void()> showDiscovery;
    std::function<void(const std::string&)> renameCollection;
    std::function<void(const std::string&)> deleteCollection;
    std::function<void()> saveSearch;
    // The table view switch: the current state and its change.
    std::function<bool()> metadataView;
    std::function<void(bool)> setMetadataView;
    // The preview colours popover was opened or closed by the user.
    std::function<void(bool)> showColorsChanged;
    // Opens the Library tools on a tab; Library::openTools when empty.
    std::function<void(const std::string&)> openTools;
    // The backup and migration items; the backup tools' export and restore and the backups
    // folder when empty.
    std::function<void()> exportBackup;
    std::function<void()> importBackup;
    std::function<void()> migrateData;
    std::function<void()> importPreferences;
    std::function<void()> showBackups;
};

// The first line of the Library workspace: the title (an editable collection name with its
// count and actions menu, or the section's name), Rediscover and New typeboard in a wide or
// narrow form, the advanced filter and preview colours buttons with their popovers, the
// "Tools" menu and the search field. It keeps no state of its own beyond the popovers' flags
// it is handed.
class LibraryHeader : public Gtk::Box {
public:
    LibraryHeader(Library& library, LibraryHeaderActions actions);
    ~LibraryHeader() override;

    void update();
    // The preview colours popover, shown while the flag is set.
    bool showColors() const { return showColors_; }
    void setShowColors(bool show);
    // Puts the keyboard focus into the search field.
    void focusSearch();
    // The table view switch changed elsewhere.
    void metadataViewChanged(bool shown);

    // What the checks look at.
    bool showsCollection() const;
    NestEditableName& collectionName() { return *editable_; }
    Gtk::Label& collectionCount() { return count_; }
    Gtk::MenuButton& collectionMenu() { return collectionMenu_; }
    Gtk::Label& plainTitle() { return title_; }
    LibraryFittingPair& typeboardPair() { return pair_; }
    Gtk::Button& rediscoverButton() { return rediscover_; }
    Gtk::Button& newTypeboardButton() { return newTypeboard_; }
    Gtk::Button& narrowRediscoverButton() { return narrowRediscover_; }
    Gtk::Button& narrowNewTypeboardButton() { return narrowNewTypeboard_; }
    Gtk::Button& filterButton() { return filter_; }
    Gtk::Image& filterImage() { return filterImage_; }
    Gtk::Popover& filterPopover() { return filterPopover_; }
    AdvancedFiltersView& advancedFilters();
    Gtk::Button& colorsButton() { return colors_; }
    Gtk::Popover& colorsPopover() { return colorsPopover_; }
    PreviewColorsView* previewColors();
    Gtk::MenuButton& toolsMenu() { return tools_; }
    Glib::RefPtr<Gio::Menu> toolsModel() const { return toolsModel_; }
    Glib::RefPtr<Gio::SimpleActionGroup> actionGroup() const { return group_; }
    LibrarySearchView& search() { return *search_; }
    // The accessible value of the filter button ("Open" or "Closed").
    const std::string& filterValue() const { return filterValue_; }
    // Runs a "Tools" item by its action name, as choosing it in the menu does.
    void activateTool(const std::string& action);

private:
    // The glass panel around a control; ink draws it in the design system's ink colour.
    Gtk::Widget& glass(Gtk::Widget& child, bool ink);
    void buildTools();
    void runTool(const std::string& action);
    void scheduleUpdate();

    Library& library_;
    LibraryHeaderActions actions_;
    bool showColors_ = false;
    bool updating_ = false;
    bool updatePending_ = false;
    std::string collection_;
    std::string filterValue_;

    Gtk::Stack titleStack_;
    Gtk::Box collectionRow_{Gtk::Orientation::HORIZONTAL, 8};
    NestEditableName* editable_ = nullptr;
    Gtk::Label count_;
    Gtk::MenuButton collectionMenu_;
    Gtk::Label title_;
    Gtk::Box spacer_;
    Gtk::Box wideRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Box narrowRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Button rediscover_;
    Gtk::Button newTypeboard_;
    Gtk::Button narrowRediscover_;
    Gtk::Button narrowNewTypeboard_;
    Gtk::Button filter_;
    Gtk::Image filterImage_;
    Gtk::Popover filterPopover_;
    AdvancedFiltersView* advancedView_ = nullptr;
    Gtk::Button colors_;
    Gtk::Popover colorsPopover_;
    PreviewColorsView* colorsView_ = nullptr;
    Gtk::MenuButton tools_;
    Glib::RefPtr<Gio::Menu> toolsModel_;
    Glib::RefPtr<Gio::SimpleActionGroup> group_;
    Glib::RefPtr<Gio::SimpleAction> metadataAction_;
    LibrarySearchView* search_ = nullptr;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    // Last, so they go first and hand their children back while everything else still stands.
    LibraryWidthClamp editableClamp_;
    LibraryWidthClamp titleClamp_;
    LibraryFittingPair pair_;
    LibraryWidthClamp formClamp_;
    LibraryWidthClamp searchClamp_;
};

}  // namespace glyphmere

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "app/shell/AppServices.hpp"
#include "app/shell/MenuRouter.hpp"
#include "app/shell/ShellWindows.hpp"
#include "app/window/GlyphmereSettingsWindow.hpp"
#include "app/window/MenuBar.hpp"
#include "app/window/WorkspaceWindows.hpp"

namespace glyphmere {

class AppServices;
class Appearance;
class TextWidgetUndo;

// The interactive program's delegate: runs the launch sequence when the application is
// activated, owns the main window, the settings window holder and the workspace windows,
// builds the menu bar, and validates and routes every menu command.
class AppDelegate : public ShellWindows {
public:
    AppDelegate(Glib::RefPtr<Gtk::Application> application, AppServices& library,
                std::vector<std::string> arguments);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The delegate of the running program, reached by views; none outside the interactive run.
    static AppDelegate* shared() { return shared_; }

    Gtk::ApplicationWindow* window() const { return window_.get(); }
    AppServices& library() const { return library_; }
    GlyphmereSettingsWindow& settingsWindow() { return settingsWindow_; }
    WorkspaceWindows& workspaceWindows();
    MenuBar* menuBar() const { return menuBar_.get(); }
    // Light or dark and the design system's style sheet; made at launch.
    Appearance* appearance() const { return appearance_.get(); }

    // The workspace of the key window.
    WorkspaceMode activeWorkspace() const;
    MenuContext menuContext() const;

    void runMenuCommand(const std::string& command);
    void undo();
    void redo();
    void toggleMainFullScreen();
    // Recomputes enablement, titles and check marks of every item now.
    void validateMenus();

    // ShellWindows
    void openBrowser(const std::string& scope) override;
    void detach(WorkspaceMode mode) override;
    void dock(WorkspaceMode mode) override;
    bool isDetached(WorkspaceMode mode) const override;
    void showSettings(std::optional<GlyphmereSettingsPage> page) override;
    void openLink(std::string_view link) override;
    void bringMainWindowForward() override;
    void copyText(const std::string& text) override;
    void endTextEditing() override;

private:
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // The program's end, asked for by a quit or the close of its last window: every store whose
    // last write failed is written again; when one still cannot be, the program stays open
    // with a question (UnsavedWorkAlert) before `end` runs, if it does.
    void endAfterSaving(std::function<void()> end);
    void askAboutUnsavedWork(std::vector<AppServices::UnsavedWork> unsaved, std::string copyFailure);
    void saveCopyOfUnsavedWork(std::vector<AppServices::UnsavedWork> unsaved);
    // Whether a window other than `except` (and those over it) is shown.
    bool anyWindowShown(const Gtk::Window* except = nullptr) const;
    void makeMainWindow();
    void presentMainWindow();
    // Presents the main window; the menu bar's items follow its first frame (MenuBar::fill).
    void showMainWindow();
    // GTK's own text draws from the fonts of the font packages (see useInterfaceFonts).
    void useInterfaceFonts();
    void runStandard(StandardAction action);
    void watchWindow(Gtk::Window* window);
    void scheduleValidation();
    // Gives the focus back to the window's content when a closed menu left it in the menu bar.
    void keepFocusOutOfMenuBar(Gtk::Window* window);
    // Closes every menu of the menu bars once a chosen item has run.
    void closeMenusAfterChoice();
    // Hands the keyboard back to the window that the closed window or alert came from, and
    // to its last focused widget.
    void returnFocus(Gtk::Window* closed);
    void storeMainWindowSize();
    // Says that no browser opened the link, with the address to copy.
    void showLinkFailure(const std::string& link, const std::string& reason);
    Gtk::Window* keyWindow() const;
    Gtk::Window* keyOrMainWindow() const;
    bool windowQa() const;

    static inline AppDelegate* shared_ = nullptr;

    Glib::RefPtr<Gtk::Application> application_;
    AppServices& library_;
    std::vector<std::string> arguments_;
    std::unique_ptr<Gtk::ApplicationWindow> window_;
    GlyphmereSettingsWindow settingsWindow_;
    std::unique_ptr<WorkspaceWindows> workspaceWindows_;
    std::unique_ptr<Appearance> appearance_;
    std::unique_ptr<MenuBar> menuBar_;
    std::unique_ptr<MenuRouter> router_;
    std::unique_ptr<TextWidgetUndo> textUndo_;
    // The alert of a link no browser opened; kept until the next one.
    std::unique_ptr<Gtk::Window> linkAlert_;
    // The question about unsaved work and what runs once it is answered for every store.
    std::unique_ptr<Gtk::Window> unsavedAlert_;
    std::function<void()> endAfterAnswer_;
    bool choosingCopy_ = false;
    // The last focused widget outside the menu bar, per window; cleared when it goes.
    struct ContentFocus {
        GtkWidget* widget = nullptr;
        ContentFocus() = default;
        ContentFocus(const ContentFocus&) = delete;
        ContentFocus& operator=(const ContentFocus&) = delete;
        ~ContentFocus();
        void set(GtkWidget* focus);
    };
    std::map<Gtk::Window*, ContentFocus> contentFocus_;
    bool launched_ = false;
    sigc::connection validation_;  // the menu validation waiting for idle
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere

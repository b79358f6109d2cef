#include "app/window/MainWindowContent.hpp"

#include "app/shell/AppServices.hpp"
#include "app/window/WorkspaceContent.hpp"
#include "library/views/ContentView.hpp"

namespace glyphmere {

namespace {

class WorkspacePlaceholder : public Gtk::Box {
public:
    explicit WorkspacePlaceholder(AppServices& library)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 12), library_(library) {
        add_css_class("nest-canvas");
        set_valign(Gtk::Align::FILL);
        set_vexpand(true);
        title_.add_css_class("nest-accent");
        title_.add_css_class("title-1");
        title_.set_vexpand(true);
        title_.set_valign(Gtk::Align::END);
        detail_.add_css_class("dim-label");
        detail_.set_vexpand(true);
        detail_.set_valign(Gtk::Align::START);
        append(title_);
        append(detail_);
        update();
        connection_ = library_.signalChanged().connect([this] { update(); });
    }
    ~WorkspacePlaceholder() override { connection_.disconnect(); }

private:
    void update() {
        title_.set_text(std::string(rawName(library_.workspace())));
        detail_.set_text("This workspace has no view in this build yet.");
    }

    AppServices& library_;
    Gtk::Label title_;
    Gtk::Label detail_;
    sigc::connection connection_;
};

}  // namespace

Gtk::Widget* makeMainWindowContent(AppServices& library, WorkspaceWindows& windows) {
    if (Library* model = library.library()) return Gtk::make_managed<ContentView>(*model, windows);
    return Gtk::make_managed<WorkspaceContent>(library, windows, *Gtk::make_managed<WorkspacePlaceholder>(library));
}

}  // namespace glyphmere

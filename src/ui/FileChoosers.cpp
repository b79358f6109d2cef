#include "ui/FileChoosers.hpp"

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/FileNameComponent.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::FileChoosers {
namespace {

// The window focused last that is still shown (not a chooser or alert that has just closed).
Gtk::Window* activeWindow() {
    auto application = std::dynamic_pointer_cast<Gtk::Application>(Gio::Application::get_default());
    if (!application) return nullptr;
    for (Gtk::Window* window : application->get_windows())
        if (window->get_visible()) return window;
    return nullptr;
}

// Starts the chooser in the folder asked for when it is one, else in the home folder: left to
// itself GTK starts in the process's working folder or among the recent files.
void setStartingFolder(GtkFileChooser* chooser, const std::optional<std::filesystem::path>& folder) {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    if (folder && std::filesystem::is_directory(*folder, error)) candidates.push_back(*folder);
    candidates.push_back(Locations::home());
    for (const auto& candidate : candidates) {
        GFile* start = g_file_new_for_path(candidate.c_str());
        const bool set = gtk_file_chooser_set_current_folder(chooser, start, nullptr);
        g_object_unref(start);
        if (set) return;
    }
}

// The existing file a path typed into the chooser's location field names: absolute, from the
// home folder ("~/"), or in the chooser's current folder.
std::optional<std::filesystem::path> typedFile(GtkFileChooser* chooser, const std::string& text) {
    std::filesystem::path path;
    if (text.starts_with('/')) {
        path = text;
    } else if (text.starts_with("~/")) {
        path = Locations::home() / text.substr(2);
    } else if (GFile* folder = gtk_file_chooser_get_current_folder(chooser)) {
        char* folderPath = g_file_get_path(folder);
        g_object_unref(folder);
        if (!folderPath) return std::nullopt;
        path = std::filesystem::path(folderPath) / text;
        g_free(folderPath);
    } else {
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

// GTK 4.8 keeps an open chooser's accept button insensitive while nothing is selected in its
// list, also once a path is typed into the location field, so Return there would not accept:
// the button is made sensitive before the field takes that Return. With oneFile, a typed path
// of an existing file goes to accept at once instead: GTK's own answer to it comes half a
// second later.
void acceptTypedPathOnReturn(GtkWidget* dialog, bool oneFile,
                             std::function<void(std::filesystem::path)> accept) {
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [dialog, oneFile, accept = std::move(accept)](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter && key != GDK_KEY_ISO_Enter) return false;
            GtkWidget* focused = gtk_root_get_focus(GTK_ROOT(dialog));
            if (!focused || !GTK_IS_EDITABLE(focused) || !*gtk_editable_get_text(GTK_EDITABLE(focused)))
                return false;
            if (oneFile)
                if (auto file =
                        typedFile(GTK_FILE_CHOOSER(dialog), gtk_editable_get_text(GTK_EDITABLE(focused)))) {
                    accept(*file);
                    return true;
                }
            if (GtkWidget* acceptButton =
                    gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT))
                gtk_widget_set_sensitive(acceptButton, true);
            return false;
        },
        false);
    Glib::wrap(dialog)->add_controller(keys);
}

// The accepted files, as GIO gives them.
std::vector<Glib::RefPtr<Gio::File>> acceptedFiles(GtkFileChooser* chooser) {
    std::vector<Glib::RefPtr<Gio::File>> files;
    GListModel* model = gtk_file_chooser_get_files(chooser);
    if (!model) return files;
    for (guint i = 0; i < g_list_model_get_n_items(model); ++i)
        files.push_back(Glib::wrap(G_FILE(g_list_model_get_item(model, i)), false));
    g_object_unref(model);
    return files;
}

// Says why the accepted locations cannot be used: they are not files of this computer.
void refuse(GtkWindow* parent, const std::vector<std::string>& names) {
    std::string listed;
    for (const auto& name : names) listed += (listed.empty() ? "" : ", ") + ("\u201c" + name + "\u201d");
    const std::string sentence = listed + (names.size() == 1 ? " is not" : " are not") +
                                 " on this computer, so Glyphmere cannot use " +
                                 (names.size() == 1 ? "it" : "them") +
                                 ". Choose a file or folder on this computer.";
    GtkWidget* alert = gtk_message_dialog_new(
        parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", "The chosen location cannot be used");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(alert), "%s", sentence.c_str());
    gtk_widget_set_name(alert, "file-chooser-refusal");
    g_signal_connect(alert, "response", G_CALLBACK(+[](GtkDialog* dialog, int, gpointer) {
                         gtk_window_destroy(GTK_WINDOW(dialog));
                     }),
                     nullptr);
    gtk_window_present(GTK_WINDOW(alert));
}

struct PendingAnswer {
    std::vector<std::filesystem::path> chosen;
    FilesAnswer answer;
};

void answerConfirmed(GtkDialog* dialog, int response, gpointer data) {
    std::unique_ptr<PendingAnswer> pending(static_cast<PendingAnswer*>(data));
    gtk_window_destroy(GTK_WINDOW(dialog));
    pending->answer(response == GTK_RESPONSE_ACCEPT ? std::move(pending->chosen)
                                                    : std::vector<std::filesystem::path>{});
}

// A typed name is kept as typed, but one that holds direction controls can read as another
// name ("exe.ttf" shown as "ftt.exe"), so it is used only once confirmed.
void confirmDirectionControls(GtkWindow* parent, std::vector<std::filesystem::path> chosen,
                              FilesAnswer answer) {
    const std::string name = chosen.front().filename().string();
    GtkWidget* alert = gtk_message_dialog_new(
        parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", "The name holds direction controls");
    const std::string sentence =
        "\u201c" + fileNameComponent(name, "", "Untitled") +
        "\u201d (shown here without them) holds invisible characters that change the direction of the text, "
        "so the name can read as another one. Save with this name anyway?";
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(alert), "%s", sentence.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(alert), "Cancel", GTK_RESPONSE_CANCEL, "Save Anyway",
                           GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(alert), GTK_RESPONSE_CANCEL);
    gtk_widget_set_name(alert, "file-chooser-direction-controls");
    auto* pending = new PendingAnswer{std::move(chosen), std::move(answer)};
    g_signal_connect(alert, "response", G_CALLBACK(answerConfirmed), pending);
    gtk_window_present(GTK_WINDOW(alert));
}

GtkWidget* descendantOfType(GtkWidget* widget, const std::string& type) {
    if (type == G_OBJECT_TYPE_NAME(widget)) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = descendantOfType(child, type)) return found;
    return nullptr;
}

// A chooser made but not shown yet, until its path bar holds its folder.
struct HeldChooser {
    GtkWidget* dialog;
    GListModel* pathBarChildren;
    gulong changed = 0;
    guint ceiling = 0;
};

// Shows the held chooser; not from within the path bar's change, which goes on after it.
gboolean showHeld(gpointer data) {
    auto* held = static_cast<HeldChooser*>(data);
    if (held->changed) g_signal_handler_disconnect(held->pathBarChildren, held->changed);
    if (held->ceiling) g_source_remove(held->ceiling);
    g_object_unref(held->pathBarChildren);
    gtk_window_present(GTK_WINDOW(held->dialog));
    g_object_unref(held->dialog);
    delete held;
    return G_SOURCE_REMOVE;
}

// GTK 4.8's path bar maps its two scroll buttons unallocated and leaves them so while it holds
// no folder's buttons; those come from a chain of queries on GIO's worker threads, one per
// folder up to the root. A chooser drawn before that chain ends, as on a busy machine, warns
// "Trying to snapshot GtkButton ... without a current allocation". So the chooser is shown
// once its path bar holds the folder, or after a few seconds if it never does (the folder went
// away meanwhile).
void presentOnceFolderShown(GtkWidget* dialog) {
    constexpr guint scrollButtons = 2;
    GtkWidget* pathBar = descendantOfType(dialog, "GtkPathBar");
    GListModel* children = pathBar ? gtk_widget_observe_children(pathBar) : nullptr;
    if (!children || g_list_model_get_n_items(children) > scrollButtons) {
        if (children) g_object_unref(children);
        gtk_window_present(GTK_WINDOW(dialog));
        return;
    }
    auto* held = new HeldChooser{GTK_WIDGET(g_object_ref(dialog)), children};
    held->changed = g_signal_connect_swapped(
        children, "items-changed", G_CALLBACK(+[](HeldChooser* held) {
            if (g_list_model_get_n_items(held->pathBarChildren) <= scrollButtons) return;
            g_signal_handler_disconnect(held->pathBarChildren, std::exchange(held->changed, 0));
            g_source_remove(std::exchange(held->ceiling, 0));
            g_idle_add(showHeld, held);
        }),
        held);
    held->ceiling = g_timeout_add_seconds(
        5,
        [](gpointer data) -> gboolean {
            static_cast<HeldChooser*>(data)->ceiling = 0;
            return showHeld(data);
        },
        held);
}

// The chooser asked for and not answered yet, shown or still held until its folder shows.
GtkWidget* pendingChooser = nullptr;

}  // namespace

void chooseFiles(const Request& request, FilesAnswer answer) {
    // One chooser at a time: a chooser is modal once shown, and a second request made before
    // that (a double click on the button that asks for it, as the first is still held) is
    // answered as cancelled, after this call, and the first is brought forward.
    if (pendingChooser) {
        if (gtk_widget_get_visible(pendingChooser)) gtk_window_present(GTK_WINDOW(pendingChooser));
        Glib::signal_idle().connect_once([answer = std::move(answer)] { answer({}); });
        return;
    }
    // Made as GTK's own dialog type: a subclass of it (a gtkmm-made dialog) trips GTK 4.8's
    // template check when it is disposed.
    Gtk::Window* parent = request.parent ? request.parent : activeWindow();
    GtkWidget* raw = gtk_file_chooser_dialog_new(request.title.c_str(), parent ? parent->gobj() : nullptr,
                                                 static_cast<GtkFileChooserAction>(request.action), "Cancel",
                                                 GTK_RESPONSE_CANCEL, request.accept.c_str(),
                                                 GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(raw);
    gtk_widget_set_name(raw, "file-chooser");
    // Return in the location field accepts what it names.
    gtk_dialog_set_default_response(GTK_DIALOG(raw), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple);
    if (request.action == Gtk::FileChooser::Action::SAVE ||
        request.action == Gtk::FileChooser::Action::SELECT_FOLDER)
        gtk_file_chooser_set_create_folders(
            chooser, request.createFolders || request.action == Gtk::FileChooser::Action::SAVE);
    for (const auto& filter : request.filters) gtk_file_chooser_add_filter(chooser, filter->gobj());
    setStartingFolder(chooser, request.folder);
    if (const std::string proposed = proposedFileName(request.currentName); !proposed.empty())
        gtk_file_chooser_set_current_name(chooser, proposed.c_str());
    if (!request.message.empty()) {
        GtkWidget* text = gtk_label_new(request.message.c_str());
        gtk_widget_set_name(text, "file-chooser-message");
        gtk_label_set_wrap(GTK_LABEL(text), true);
        gtk_label_set_max_width_chars(GTK_LABEL(text), 70);
        gtk_label_set_xalign(GTK_LABEL(text), 0);
        gtk_widget_set_margin_start(text, 12);
        gtk_widget_set_margin_end(text, 12);
        gtk_widget_set_margin_top(text, 12);
        gtk_widget_set_margin_bottom(text, 12);
        gtk_box_prepend(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(raw))), text);
    }
    gtk_window_set_modal(GTK_WINDOW(raw), true);
    gtk_window_set_hide_on_close(GTK_WINDOW(raw), true);
    // The one answer: of a button, of the window's closing or of a typed file's Return.
    auto respond = std::make_shared<std::function<void(int, std::optional<std::filesystem::path>)>>(
        [raw, answer = std::move(answer), answered = false,
         saving = request.action == Gtk::FileChooser::Action::SAVE](
            int response, std::optional<std::filesystem::path> typed) mutable {
            // Closing the window after a button answered does not answer again.
            if (std::exchange(answered, true)) return;
            if (pendingChooser == raw) pendingChooser = nullptr;
            std::vector<std::filesystem::path> chosen;
            std::vector<std::string> refused;
            if (typed)
                chosen.push_back(std::move(*typed));
            else if (response == GTK_RESPONSE_ACCEPT)
                for (const auto& file : acceptedFiles(GTK_FILE_CHOOSER(raw))) {
                    if (const std::string path = file->get_path(); !path.empty())
                        chosen.emplace_back(path);
                    else
                        refused.push_back(file->get_parse_name());
                }
            gtk_widget_set_visible(raw, false);
            // The window goes once this emission is over.
            Glib::signal_idle().connect_once([raw] { gtk_window_destroy(GTK_WINDOW(raw)); });
            if (!refused.empty()) {
                refuse(gtk_window_get_transient_for(GTK_WINDOW(raw)), refused);
                chosen.clear();
            }
            if (saving && chosen.size() == 1 && holdsBidiControl(chosen.front().filename().string())) {
                confirmDirectionControls(gtk_window_get_transient_for(GTK_WINDOW(raw)), std::move(chosen),
                                         std::move(answer));
                return;
            }
            answer(std::move(chosen));
        });
    if (request.action == Gtk::FileChooser::Action::OPEN)
        acceptTypedPathOnReturn(raw, !request.multiple, [respond](std::filesystem::path file) {
            (*respond)(GTK_RESPONSE_ACCEPT, std::move(file));
        });
    // GTK keeps the dialog among its windows until it is destroyed, after its answer.
    Gtk::Dialog* dialog = Glib::wrap(GTK_DIALOG(raw));
    dialog->signal_response().connect([respond](int response) { (*respond)(response, std::nullopt); });
    pendingChooser = raw;
    g_object_weak_ref(
        G_OBJECT(raw), [](gpointer, GObject* gone) {
            if (pendingChooser == GTK_WIDGET(gone)) pendingChooser = nullptr;
        },
        nullptr);
    presentOnceFolderShown(raw);
}

void chooseFile(const Request& request, FileAnswer answer) {
    chooseFiles(request, [answer = std::move(answer)](std::vector<std::filesystem::path> chosen) {
        answer(chosen.empty() ? std::nullopt : std::optional(chosen.front()));
    });
}

}  // namespace glyphmere::FileChoosers

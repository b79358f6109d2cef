// The program's one file chooser under Xvfb, answered by XTest input as a person answers it
// (a typed path with Ctrl+L and Return, files selected in the list and "Open", Return on a
// proposed name, Escape): each answer is the real files chosen, given once; a chooser told no
// folder starts in the home folder, never the working folder; a location not on this computer
// is refused with an alert; a chooser opened while GIO's worker threads are busy is drawn
// without GTK warnings. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Locations.hpp"
#include "ui/FileChoosers.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace FileChoosersUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::fail;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

// An empty vector reads "[]", so an answer of no files still shows in a failure message; two paths
// read "[/a, /b]".
std::string listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    return "[" + text + "]";
}

// The folder the chooser shows, or empty (GTK's recent files, a location without a path).
fs::path shownFolder(GtkWidget* chooser) {
    // GTK hands over a reference of its own, which is released below. The path is null for a
    // location without a local path, and a filesystem path must not be built from a null pointer,
    // so that case becomes an empty string first.
    GFile* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    if (!folder) return {};
    char* path = g_file_get_path(folder);
    fs::path shown = path ? path : "";
    g_free(path);
    g_object_unref(folder);
    return shown;
}

// Compares what is on the disk, not the spelling, so a folder reached through a symbolic link
// still matches. The empty path is ruled out first, and the error code form gives false for a
// missing path where the plain form would throw.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && fs::equivalent(a, b, error);
}

// Searches depth first and starts with the root itself, so the first match in tree order wins. A
// widget without a name of its own reports its type's name, so the comparison never meets a null
// pointer.
GtkWidget* namedWidget(GtkWidget* root, const std::string& name) {
    if (name == gtk_widget_get_name(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = namedWidget(child, name)) return found;
    return nullptr;
}

// The loop goes on after a match, so the last mapped window of that name in GTK's list is
// returned. Freeing the list leaves the windows alone but gives no reference either: a caller that
// looks at the window after closing it must take one, as the refusal case does.
GtkWidget* shownWindowNamed(const std::string& name) {
    GtkWidget* shown = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(item->data)) &&
            name == gtk_widget_get_name(GTK_WIDGET(item->data)))
            shown = GTK_WIDGET(item->data);
    g_list_free(toplevels);
    return shown;
}

// The file chooser windows, shown or not, that have not been destroyed.
int fileChooserWindows() {
    // GTK keeps a window in this list until it is destroyed, so a chooser that was merely hidden
    // still counts. The type check gives 1 or 0, which is added up directly.
    int count = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) count += GTK_IS_FILE_CHOOSER_DIALOG(item->data);
    g_list_free(toplevels);
    return count;
}

// Looks at the chooser as it starts, then leaves it with Escape.
void startsIn(const fs::path& folder) {
    // The folder is read before Escape is sent, because the chooser may be gone afterwards.
    // Callers expect an empty answer, since Escape chooses nothing.
    GtkWidget* chooser = road::focusedChooser();
    const fs::path shown = shownFolder(chooser);
    require(sameFolder(shown, folder),
            "the chooser starts in " + folder.string() + " (it shows \"" + shown.string() + "\")");
    road::key(XK_Escape);
}

// One request and its answer. The loop at the end of the check runs before, asks for the chooser,
// runs answerIt, and then compares the answer with expected.
struct Case {
    std::string name;
    FileChoosers::Request request;
    std::function<void()> answerIt;  // the person's input, and what they see meanwhile
    // Compared element by element, so the order counts. Empty means the chooser is left without a
    // choice.
    std::vector<fs::path> expected;
    std::function<void()> before = nullptr;  // what happens before the chooser is asked for
};

// GTK's warnings and criticals, counted, the last one kept.
int gtkWarnings = 0;
// Both values only ever grow or get replaced, so a case that cares about its own warnings takes
// the count beforehand and compares.
std::string lastGtkWarning;
// GLib passes a structured message as an array of keys and untyped values. The loop picks out the
// domain and the text, whatever their position in the array.
GLogWriterOutput countGtkWarnings(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    std::string domain, message;
    for (gsize i = 0; i < count; ++i) {
        const std::string key = fields[i].key;
        if (key == "GLIB_DOMAIN" && fields[i].value) domain = static_cast<const char*>(fields[i].value);
        if (key == "MESSAGE" && fields[i].value) message = static_cast<const char*>(fields[i].value);
    }
    // The level is a bit mask that can carry other flags too, so it is tested with a mask and not
    // compared for equality.
    if (domain == "Gtk" && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))) {
        ++gtkWarnings;
        lastGtkWarning = message;
    }
    // Counting does not swallow the message: the default writer still prints it, and its result is
    // handed back to GLib.
    return g_log_writer_default(level, fields, count, data);
}

// GIO's worker threads kept busy until released: GTask runs ten at once and adds one about
// every tenth of a second while all are busy, and these go first, so a chooser's own queries
// of its folder wait behind them.
class BusyWorkers {
public:
    // A call to this must be followed by release, or the worker threads wait for ever. The tasks
    // keep a plain pointer to this object, so it has to outlive them.
    void hold(int tasks) {
        released_ = false;
        for (int i = 0; i < tasks; ++i) {
            GTask* task = g_task_new(nullptr, nullptr, nullptr, nullptr);
            // GTask starts the waiting task with the lowest priority number first. High is -100
            // and the default is 0, so these go ahead of queries queued at the default priority.
            g_task_set_priority(task, G_PRIORITY_HIGH);
            // No destroy function is given: the task borrows this object and must not free it.
            g_task_set_task_data(task, this, nullptr);
            g_task_run_in_thread(task, [](GTask* task, gpointer, gpointer data, GCancellable*) {
                auto* self = static_cast<BusyWorkers*>(data);
                std::unique_lock lock(self->mutex_);
                // The flag is tested before sleeping and again after each wake-up. A task that was
                // still queued when release ran therefore returns at once, and a spurious wake-up
                // goes back to sleep.
                self->changed_.wait(lock, [self] { return self->released_; });
                g_task_return_boolean(task, true);
            });
            // GTask keeps its own reference while the thread runs, so the local one can go now.
            g_object_unref(task);
        }
    }
    void release() {
        {
            // The flag changes under the mutex, so a worker cannot test it, find it false and then
            // miss the notification. The inner block drops the lock before notifying, so woken
            // workers do not run straight into a held mutex.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

}  // namespace

int runFileChoosersCheck(int argc, char** argv) {
    // Installed before GTK starts, so warnings from its start are counted as well. GLib accepts a
    // writer function once per process.
    g_log_set_writer_func(countGtkWarnings, nullptr, nullptr);
    gtk_init();
    // Gtk::Application would do this, but the check makes none. gtkmm has to register its wrapper
    // types before Glib::wrap and its own widgets are used.
    Gtk::init_gtkmm_internals();
    // The recent files list a chooser adds to wants the program's names, as the program sets them.
    g_set_prgname("glyphmere");
    g_set_application_name("Glyphmere");
    const fs::path shots = argc > 1 ? argv[1] : "screenshots";

    // The fixture: "fonts" holds the two files that the selection case counts, "chosen" is empty
    // and gets picked, and "working" becomes the process's folder. Another .ttf file in "fonts"
    // would break the wait for two rows.
    const fs::path root = Locations::makeTemporaryFolder("glyphmere-choosers-");
    const fs::path fonts = root / "fonts";
    const fs::path chosenFolder = root / "chosen";
    const fs::path elsewhere = root / "working";
    for (const fs::path& folder : {fonts, chosenFolder, elsewhere}) fs::create_directories(folder);
    for (const char* name : {"Alpha.ttf", "Beta.ttf"}) std::ofstream(fonts / name) << "font";
    std::ofstream(elsewhere / "here.ttf") << "font";
    // The three cases without a usable folder compare with this one, so HOME has to be set.
    const fs::path home = std::getenv("HOME");
    // The process's working folder is not where a chooser starts.
    require(::chdir(elsewhere.c_str()) == 0, "the working folder is the fixture's");

    Gtk::Window parent;
    parent.set_title("Chooser parent");
    parent.set_default_size(900, 700);
    parent.present();
    uicheck::waitForMapped(GTK_WIDGET(parent.gobj()), "the parent window");

    auto fontFilter = Gtk::FileFilter::create();
    fontFilter->set_name("Font files");
    fontFilter->add_suffix("ttf");
    // Fills in what the cases share and leaves message, accept, filters, multiple and currentName
    // for the case to set. A folder of std::nullopt means that none was told. The parent goes in
    // by address, so the window must outlive the requests.
    auto request = [&](Gtk::FileChooser::Action action, std::optional<fs::path> folder) {
        FileChoosers::Request made;
        made.title = "Choose";
        made.action = action;
        made.folder = std::move(folder);
        made.parent = &parent;
        return made;
    };
    using Action = Gtk::FileChooser::Action;

    // The cases are built here but run in the loop further down. Their functions capture by
    // reference, so they may use variables of the whole check, such as root or workers, but not
    // locals of the small blocks that build them, which are gone by then.
    std::vector<Case> cases;
    {
        Case folder{"a folder typed into a folder chooser",
                    request(Action::SELECT_FOLDER, root),
                    nullptr,
                    {chosenFolder}};
        folder.request.title = "Add Folder";
        folder.request.message = "Choose the folder to add.";
        folder.request.accept = "Add";
        folder.answerIt = [&] {
            GtkWidget* chooser = road::focusedChooser();
            require(gtk_window_get_title(GTK_WINDOW(chooser)) == std::string("Add Folder"),
                    "the chooser carries its title");
            // Found by widget name, so the check does not depend on where the chooser places its
            // sentence.
            GtkWidget* message = namedWidget(chooser, "file-chooser-message");
            require(message && gtk_widget_get_mapped(message) &&
                        gtk_label_get_text(GTK_LABEL(message)) == std::string("Choose the folder to add."),
                    "the chooser shows its sentence above the files");
            require(sameFolder(shownFolder(chooser), root), "the chooser starts in the folder asked for");
            uicheck::settle();
            // Taken before the path is typed, so the picture shows the chooser as the person first
            // sees it.
            uicheck::writeWindowScreenshot(*Glib::wrap(GTK_WINDOW(chooser)),
                                           shots / "file-chooser-folder.png");
            road::acceptChooser(chosenFolder);
        };
        cases.push_back(std::move(folder));
    }
    {
        Case file{"a file typed into an open chooser",
                  request(Action::OPEN, fonts),
                  [&] { road::acceptChooser(fonts / "Beta.ttf"); },
                  {fonts / "Beta.ttf"}};
        file.request.filters = {fontFilter};
        cases.push_back(std::move(file));
    }
    {
        Case several{"two files selected in a multiple-selection chooser",
                     request(Action::OPEN, fonts),
                     nullptr,
                     {fonts / "Alpha.ttf", fonts / "Beta.ttf"}};
        several.request.multiple = true;
        several.request.filters = {fontFilter};
        several.answerIt = [&] {
            GtkWidget* chooser = road::focusedChooser();
            // Ctrl+A goes to whatever has the keyboard. In a text entry it would select the text
            // and no files, so the focus is checked before the key is sent.
            GtkWidget* list = gtk_root_get_focus(GTK_ROOT(chooser));
            require(list && GTK_IS_TREE_VIEW(list), "the chooser's file list has the keyboard");
            // The chooser fills its list after it opens. Pressing Ctrl+A too early could select
            // one file or none, so both rows must be there first.
            waitUntil(
                [&] {
                    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
                    return model && gtk_tree_model_iter_n_children(model, nullptr) == 2;
                },
                "the file list shows the two fonts");
            road::key(XK_a, road::control);
            // This list is a new object owned by the caller, hence the release two lines on.
            GListModel* selected = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(chooser));
            require(g_list_model_get_n_items(selected) == 2, "Ctrl+A selects both files");
            g_object_unref(selected);
            // "Open" can lead to the chooser being destroyed while the wait still asks whether it
            // is mapped. The extra reference keeps that question valid until the wait is over.
            g_object_ref(chooser);
            // The button is found by its response and not by its label, so a change of wording
            // does not matter.
            road::click(gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT));
            waitUntil([&] { return !gtk_widget_get_mapped(chooser); }, "\"Open\" closes the chooser");
            g_object_unref(chooser);
        };
        cases.push_back(std::move(several));
    }
    {
        // No file of this name is in root, so there is nothing to replace. The answer is just the
        // path, and the check creates no file there.
        Case save{"Return on the proposed name of a save chooser",
                  request(Action::SAVE, root),
                  nullptr,
                  {root / "Proposed.json"}};
        save.request.currentName = "Proposed.json";
        save.request.accept = "Save";
        save.answerIt = [&] {
            GtkWidget* chooser = road::focusedChooser();
            require(sameFolder(shownFolder(chooser), root),
                    "the save chooser starts in the folder asked for");
            // Held for the same reason as in the selection case: the widget is still asked about
            // after Return has closed it.
            g_object_ref(chooser);
            road::key(XK_Return);
            waitUntil([&] { return !gtk_widget_get_mapped(chooser); }, "Return closes the save chooser");
            g_object_unref(chooser);
        };
        cases.push_back(std::move(save));
    }
    cases.push_back(
        {"an open chooser told no folder", request(Action::OPEN, std::nullopt), [&] { startsIn(home); }, {}});
    // The parent, root, does exist, so this also tells the home folder apart from a fall back to
    // the nearest existing folder.
    cases.push_back({"a folder chooser told a missing folder",
                     request(Action::SELECT_FOLDER, root / "missing"),
                     [&] { startsIn(home); },
                     {}});
    // The path exists but is a file. The home folder is expected, not the "fonts" folder that
    // holds the file.
    cases.push_back({"a save chooser told a file as its folder",
                     request(Action::SAVE, fonts / "Alpha.ttf"),
                     [&] { startsIn(home); },
                     {}});
    // No Escape follows the alert, so the empty answer has to come from the refusal itself.
    cases.push_back({"a location not on this computer",
                     request(Action::SELECT_FOLDER, root),
                     [&] {
                         road::acceptChooser("resource:///org/gtk/libgtk/");
                         GtkWidget* alert = nullptr;
                         // The condition also stores the window it finds, so alert is set once the
                         // wait succeeds.
                         waitUntil(
                             [&] { return (alert = shownWindowNamed("file-chooser-refusal")) != nullptr; },
                             "an alert says the location cannot be used");
                         gchar* text = nullptr;
                         // The property comes back as a copy to free, and may be null, so it is
                         // turned into a string first.
                         g_object_get(alert, "secondary-text", &text, nullptr);
                         const std::string said = text ? text : "";
                         g_free(text);
                         // The location is typed with a final slash but looked for without it, so
                         // either spelling in the alert passes.
                         require(said.find("resource:///org/gtk/libgtk") != std::string::npos &&
                                     said.find("not on this computer") != std::string::npos,
                                 "the alert names the location and why (it says \"" + said + "\")");
                         uicheck::settle();
                         uicheck::writeWindowScreenshot(*Glib::wrap(GTK_WINDOW(alert)),
                                                        shots / "file-chooser-refusal.png");
                         g_object_ref(alert);
                         road::click(gtk_dialog_get_widget_for_response(GTK_DIALOG(alert), GTK_RESPONSE_OK));
                         waitUntil([&] { return !gtk_widget_get_mapped(alert); }, "\"OK\" closes the alert");
                         g_object_unref(alert);
                     },
                     {}});

    // Declared out here, with the warning count, because the case's functions refer to both when
    // the loop runs them and the double request below uses the workers again.
    BusyWorkers workers;
    int warningsBefore = 0;
    {
        Case busy{"a chooser opened while GIO's worker threads are busy",
                  request(Action::SELECT_FOLDER, chosenFolder),
                  nullptr,
                  {}};
        // Runs before the chooser is asked for, so the tasks are queued ahead of its queries. Ten
        // of the 100 start at once; the other 90, at about one every tenth of a second, would hold
        // the queue for some nine seconds or more. The count is taken here so that earlier cases'
        // warnings do not matter.
        busy.before = [&] {
            workers.hold(100);
            warningsBefore = gtkWarnings;
        };
        busy.answerIt = [&] {
            // A chooser shown at once draws while its path bar still waits for its folder.
            if (GtkWindow* shown = road::shownChooser())
                uicheck::waitForFrame(GTK_WIDGET(shown), "the chooser");
            // A chooser held back until its folder is read cannot come up while the workers are
            // busy, so they are released before the focused chooser is asked for.
            workers.release();
            GtkWidget* chooser = road::focusedChooser();
            require(gtkWarnings == warningsBefore, "the chooser is drawn without GTK warnings (it warned " +
                                                       std::to_string(gtkWarnings - warningsBefore) +
                                                       " times: \"" + lastGtkWarning + "\")");
            require(sameFolder(shownFolder(chooser), chosenFolder),
                    "the chooser starts in the folder asked for");
            road::key(XK_Escape);
        };
        cases.push_back(std::move(busy));
    }

    // The answer function writes to variables of this round, so the chooser must be done with
    // before the round ends. The checks after the wait make sure of that.
    for (const Case& each : cases) {
        int answers = 0;
        std::vector<fs::path> answer;
        if (each.before) each.before();
        FileChoosers::chooseFiles(each.request, [&](std::vector<fs::path> chosen) {
            ++answers;
            answer = std::move(chosen);
        });
        each.answerIt();
        waitUntil([&] { return answers > 0; }, each.name + ": the chooser answers");
        // Gives a second answer time to arrive. Without it the count would be tested right after
        // the first answer, and a repeated one would go unseen.
        uicheck::settle();
        require(answers == 1,
                each.name + ": the chooser answers once (it answered " + std::to_string(answers) + " times)");
        require(fileChooserWindows() == 0, each.name + ": the chooser is destroyed after its answer");
        // Paths are compared as written here, unlike in sameFolder: another spelling of the same
        // file fails, and so does another order of the files.
        if (answer != each.expected)
            fail(each.name + ": the answer is " + listed(each.expected) + " (it is " + listed(answer) + ")");
        pass(each.name + " answers " + listed(answer));
    }

    {
        // A double click on a button that asks for a chooser: the second click comes while the
        // first chooser is still held until its folder shows.
        const std::string name = "a second chooser asked for while the first waits for its folder";
        int firstAnswers = 0, secondAnswers = 0;
        // Starts with an entry that is no real answer, so an empty vector later can only have come
        // from the second request.
        std::vector<fs::path> secondAnswer{"unanswered"};
        // Keeps the first chooser waiting for its folder while the second request is made. With
        // idle workers the first might already be showing.
        workers.hold(100);
        FileChoosers::chooseFiles(request(Action::OPEN, chosenFolder), [&](std::vector<fs::path>) { ++firstAnswers; });
        FileChoosers::chooseFiles(request(Action::OPEN, chosenFolder), [&](std::vector<fs::path> chosen) {
            ++secondAnswers;
            secondAnswer = std::move(chosen);
        });
        workers.release();
        waitUntil([&] { return secondAnswers > 0; }, name + ": the second request is answered");
        require(secondAnswer.empty(), name + ": the second request is answered as cancelled (it is " +
                                          listed(secondAnswer) + ")");
        // The window itself is not needed. The call stands here so that the first chooser is up
        // before the windows are counted and Escape is sent.
        road::focusedChooser();
        uicheck::settle();
        // Hidden choosers count too, so a second one that was made but never shown would give 2.
        require(fileChooserWindows() == 1, name + ": one chooser is made (there are " +
                                               std::to_string(fileChooserWindows()) + ")");
        road::key(XK_Escape);
        waitUntil([&] { return firstAnswers > 0; }, name + ": the first chooser answers");
        uicheck::settle();
        require(firstAnswers == 1 && secondAnswers == 1 && fileChooserWindows() == 0,
                name + ": each request is answered once and no chooser is left");
        // The next request, after the answer, gets a chooser of its own.
        int thirdAnswers = 0;
        // The second request was turned away because the first was open. This one shows that the
        // first answer ends that state.
        FileChoosers::chooseFiles(request(Action::OPEN, chosenFolder), [&](std::vector<fs::path>) { ++thirdAnswers; });
        road::focusedChooser();
        road::key(XK_Escape);
        waitUntil([&] { return thirdAnswers > 0; }, name + ": a chooser asked for after the answer opens and answers");
        pass(name + ": one chooser, and the second request answered as cancelled");
    }

    // A temporary folder that cannot be removed does not fail the check, which has passed by now;
    // the error code form reports the problem without throwing.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}

// Built with the program's other static objects, which hands over the name and the function;
// nothing else in this file calls the check.
const uicheck::CheckSet registered{"FileChoosers", runFileChoosersCheck};

}  // namespace FileChoosersUiTests

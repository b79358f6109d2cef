// The Library's intelligence views against the real Library on the fixture fonts: the
// inspector's "Similar" tab with its visual labels, the rediscovery sheet from the header
// button (its list, "Another mix", the scope and its empty state) and the "Pair a font"
// sheet (ranking, details, modes, a catalogue reload and choosing), with screenshots, light and
// dark, in test/screenshots. The pairing sheet has no host in the program yet, so this is
// where it opens. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/views/FontDiscoveryView.hpp"
#include "library/views/FontPairingSuggestionsSheet.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "library/views/inspector/SimilarFontsView.hpp"
#include "platform/Defaults.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiLibraryWindow.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace IntelligenceUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

Gtk::Button* findButton(Gtk::Widget& widget, const std::string& label) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget);
        button && button->get_mapped() && std::string(button->get_label()) == label)
        return button;
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Button* found = findButton(*child, label)) return found;
    return nullptr;
}

using uicheck::named;

bool showsLabel(Gtk::Widget& widget, const std::string& text) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget);
        label && label->get_mapped() && std::string(label->get_text()) == text)
        return true;
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        if (showsLabel(*child, text)) return true;
    return false;
}

// Clicks a button or check box with the pointer, in its own window.
void click(Gtk::Widget& button, const std::string& what) {
    road::keyboardTo(GTK_WIDGET(button.gobj()));
    road::clickButton(GTK_WIDGET(button.gobj()), what);
}

void clickWhenShown(Gtk::Widget& root, const std::string& label) {
    // Rows rebuilt on the next idle turn replace the button: find it after them.
    settle();
    Gtk::Button* button = nullptr;
    waitUntil([&] { return (button = findButton(root, label)) != nullptr; }, "the button \"" + label + "\"");
    click(*button, "the button \"" + label + "\"");
}

const Family& familyNamed(const Library& library, const std::string& name) {
    for (const Family& family : library.families())
        if (family.name == name) return family;
    uicheck::fail("the fixture family " + name + " is installed");
}

void bothLooks(const std::function<void(const std::string&)>& shoot) {
    for (const char* look : {"light", "dark"}) {
        Defaults::standard().set("appearance", std::string(look == std::string("light") ? "Light" : "Dark"));
        settle();
        shoot(look);
    }
    Defaults::standard().set("appearance", "Light");
    settle();
}

void checkSimilar(Library& library, LibraryWorkspaceView& view, const fs::path& shots) {
    const Family& dejavu = familyNamed(library, "DejaVu Sans");
    library.setDetail(dejavu);
    waitUntil([&] { return dynamic_cast<DetailView*>(view.sheet("detail")) != nullptr; }, "the inspector");
    auto* detail = dynamic_cast<DetailView*>(view.sheet("detail"));
    uicheck::waitForMapped(GTK_WIDGET(detail->gobj()), "the inspector");
    detail->setTab("Similar");
    auto similar = [&] { return dynamic_cast<SimilarFontsView*>(detail->tabContent()); };
    require(similar() != nullptr, "the Similar tab is the similar-fonts view");
    const auto results = similar()->results();
    require(!results.empty() && results.size() <= 16, "the tab ranks at most 16 other families");
    for (const auto& result : results)
        require(result.family.name != "DejaVu Sans", "the inspected family is not among its similar ones");
    require(showsLabel(*similar(), "Similar in my library"), "the tab is titled");

    // Two labels on: every face of the family is tagged and the buttons show it.
    for (const char* tag : {"visual/geometric", "visual/soft"}) {
        Gtk::Button* button = similar()->labelButton(tag);
        require(button && !button->has_css_class("intelligence-label-on"), std::string(tag) + " starts off");
        click(*button, std::string("the label ") + tag);
        waitUntil(
            [&] {
                for (const Face& face : dejavu.faces) {
                    auto found = library.pro().tags.find(face.name);
                    if (found == library.pro().tags.end() || !found->second.contains(tag)) return false;
                }
                Gtk::Button* now = similar() ? similar()->labelButton(tag) : nullptr;
                return now && now->has_css_class("intelligence-label-on");
            },
            std::string("the label ") + tag + " on every face and its button on");
    }
    pass("visual labels tag every face of the inspected family");

    bothLooks([&](const std::string& look) {
        detail->setTab("Similar");
        waitUntil([&] { return findButton(*detail, "Inspect") != nullptr; }, "the result rows");
        uicheck::writeWindowScreenshot(*detail, shots / ("similar-fonts-labels-" + look + ".png"));
    });

    // Shortlist retitles the row; Inspect closes the inspector, then opens the other family.
    detail->setTab("Similar");
    const std::string first = similar()->results().front().family.name;
    clickWhenShown(*detail, "Shortlist");
    waitUntil([&] { return library.comparison() == std::vector<std::string>{first}; }, "the shortlist");
    waitUntil([&] { return findButton(*detail, "Shortlisted") != nullptr; }, "the row reads \"Shortlisted\"");
    library.setComparison({});
    clickWhenShown(*detail, "Inspect");
    waitUntil([&] { return library.detail() && library.detail()->name == first; },
              "Inspect opens the inspector of " + first);
    library.setDetail(std::nullopt);
    waitUntil([&] { return view.sheet("detail") == nullptr; }, "the inspector closes");
    pass("the Similar tab shortlists and opens families");
}

void checkDiscovery(Library& library, LibraryWorkspaceView& view, const fs::path& shots) {
    auto* header = named(view, "library-rediscover");
    auto* button = dynamic_cast<Gtk::Button*>(header);
    require(
        button && std::string(button->get_tooltip_text()) == "Find local fonts you have not applied recently",
        "the header has the button \"Rediscover\"");
    click(*button, "the header's \"Rediscover\"");
    waitUntil([&] { return dynamic_cast<FontDiscoveryView*>(view.sheet("discovery")) != nullptr; },
              "the rediscovery sheet");
    auto* sheet = dynamic_cast<FontDiscoveryView*>(view.sheet("discovery"));
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the rediscovery sheet");
    require(sheet->model().seed == 1 && sheet->model().currentScope && !sheet->model().includeSystemFonts,
            "the sheet opens on seed 1 with the scope on and system fonts off");
    for (const auto& result : sheet->results())
        require(result.family.userFont(), "without system fonts only the user's own families are listed");
    // The fixture fonts lie in system folders: they are listed once system fonts are included.
    click(sheet->systemFontsCheck(), "the system fonts check box");
    require(sheet->model().includeSystemFonts, "the checkbox includes system fonts");
    const auto firstMix = sheet->results();
    require(!firstMix.empty() && firstMix.size() <= 16, "the sheet lists at most 16 families");
    require(std::string(sheet->countLabel().get_text()) == FontDiscoveryModel::countText(firstMix.size()),
            "the count line counts the list");
    waitUntil([&] { return showsLabel(*sheet, "Never explicitly applied"); }, "the usage lines");
    bothLooks([&](const std::string& look) {
        uicheck::writeWindowScreenshot(*sheet, shots / ("rediscovery-list-" + look + ".png"));
    });

    clickWhenShown(*sheet, "Another mix");
    require(sheet->model().seed == 2, "\"Another mix\" takes the next seed");
    require(sheet->results().size() == firstMix.size(), "the new mix is as long");
    pass("the rediscovery sheet lists and reshuffles");

    // Shortlist from the sheet, then Inspect closes the sheet before the inspector opens.
    const std::string name = sheet->results().front().family.name;
    clickWhenShown(*sheet, "Shortlist");
    waitUntil([&] { return library.comparison() == std::vector<std::string>{name}; }, "the shortlist");
    waitUntil([&] { return findButton(*sheet, "Shortlisted") != nullptr; }, "the row reads \"Shortlisted\"");
    library.setComparison({});
    clickWhenShown(*sheet, "Inspect");
    // Checked on every turn of the main context: the inspector is never asked for while the
    // sheet is still up.
    bool detailWithSheet = false;
    waitUntil(
        [&] {
            if (library.detail() && view.sheet("discovery") != nullptr) detailWithSheet = true;
            return library.detail() && library.detail()->name == name;
        },
        "the inspector of " + name);
    require(!detailWithSheet, "the inspector opens only after the sheet has closed");
    require(view.sheet("discovery") == nullptr, "Inspect closes the sheet");
    library.setDetail(std::nullopt);
    waitUntil([&] { return view.sheet("detail") == nullptr; }, "the inspector closes");
    pass("the rediscovery sheet shortlists and inspects");

    // A filter matching nothing: the scope's empty text; the scope off lists again.
    library.setSearch("zzzz no such family");
    view.setShowDiscovery(true);
    waitUntil([&] { return dynamic_cast<FontDiscoveryView*>(view.sheet("discovery")) != nullptr; },
              "the rediscovery sheet again");
    sheet = dynamic_cast<FontDiscoveryView*>(view.sheet("discovery"));
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the rediscovery sheet");
    require(sheet->model().seed == 1, "a new opening starts from seed 1");
    require(sheet->results().empty() && sheet->emptyLabel().get_visible() &&
                std::string(sheet->emptyLabel().get_text()).starts_with("No fonts match the current library"),
            "a filter that matches nothing shows the scope's message");
    bothLooks([&](const std::string& look) {
        uicheck::writeWindowScreenshot(*sheet, shots / ("rediscovery-empty-" + look + ".png"));
    });
    click(sheet->scopeCheck(), "the scope check box");
    bool userFonts = false;
    for (const Family& family : library.families()) userFonts = userFonts || family.userFont();
    require(sheet->results().empty() == !userFonts, "the scope off lists the user's own families");
    if (!userFonts)
        require(std::string(sheet->emptyLabel().get_text()) == FontDiscoveryModel::systemFontsText,
                "without the scope only system fonts are left, and the text names their switch");
    if (!sheet->systemFontsCheck().get_active())
        click(sheet->systemFontsCheck(), "the system fonts check box");
    require(
        sheet->model().includeSystemFonts && !sheet->results().empty() && !sheet->emptyLabel().get_visible(),
        "the scope off with system fonts rediscovers the whole catalogue");

    // "New typeboard" closes the sheet, then seeds the typeboard with the one face.
    const std::string face = sheet->results().front().face.name;
    clickWhenShown(*sheet, "New typeboard");
    waitUntil([&] { return view.sheet("discovery") == nullptr; }, "New typeboard closes the sheet");
    waitUntil([&] { return library.typeboardDraft().has_value(); }, "the typeboard draft");
    require(library.typeboardDraft()->fonts == std::vector<std::string>{face} &&
                library.typeboardDraft()->source == "Discovery suggestion",
            "the draft holds the face with the source \"Discovery suggestion\"");
    library.setTypeboardDraft(std::nullopt);
    library.setSearch("");
    pass("the rediscovery sheet's empty state, scope and new typeboard");
}

void checkPairing(Library& library, Gtk::Window& window, const fs::path& shots) {
    const Face reference = familyNamed(library, "DejaVu Serif").representative();
    std::vector<Face> chosen;
    bool closed = false;
    auto sheet = std::make_unique<FontPairingSuggestionsSheet>(
        library, reference, TypeRole::heading, FontPairingMode::balanced,
        std::optional<std::string>("  Handgloves  "), [&](const Face& face) { chosen.push_back(face); },
        &window);
    sheet->onDismiss = [&] {
        closed = true;
        sheet->hide();
    };
    sheet->present();
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the pairing sheet");
    waitUntil([&] { return sheet->resultsShown() == "list"; }, "the ranked cards");
    const auto& suggestions = sheet->model().suggestions();
    require(!suggestions.empty() && suggestions.size() <= 16, "the sheet ranks at most 16 partners");
    require(sheet->model().previewText() == "Handgloves", "the preview text is stored trimmed");
    require(
        std::string(sheet->countLabel().get_text()) == std::to_string(suggestions.size()) + " suggestions",
        "the count label counts the cards");
    require(sheet->useRoleSampleButton().get_sensitive(), "\"Use role sample\" is enabled off the sample");
    sheet->setShowingDetails(0, true);
    waitUntil([&] { return findButton(*sheet, "Hide scoring") != nullptr; }, "the first card's details");
    bothLooks([&](const std::string& look) {
        uicheck::writeWindowScreenshot(*sheet, shots / ("pairing-details-" + look + ".png"));
    });
    pass("the pairing sheet ranks with details");

    sheet->setMode(FontPairingMode::safe);
    require(sheet->model().mode() == FontPairingMode::safe && !suggestions.empty() &&
                suggestions.front().mode == FontPairingMode::safe,
            "\"Safe\" ranks again in the safe mode");
    road::clearField(GTK_WIDGET(sheet->previewField().gobj()));
    require(sheet->model().effectivePreview() == sample(TypeRole::heading) &&
                sheet->useRoleSampleButton().get_sensitive(),
            "an empty field previews the role's sample");
    click(sheet->useRoleSampleButton(), "\"Use role sample\"");
    require(std::string(sheet->previewField().get_text()) == sample(TypeRole::heading) &&
                !sheet->useRoleSampleButton().get_sensitive(),
            "\"Use role sample\" fills the field and disables itself");

    // Choosing hands over the candidate's face once and closes the sheet.
    const Face expected = suggestions.front().face;
    clickWhenShown(*sheet, "Choose for Heading");
    require(chosen.size() == 1 && chosen.front() == expected && !(chosen.front() == reference) && closed,
            "choosing hands the candidate face to onChoose once and closes the sheet");
    sheet.reset();
    pass("the pairing sheet changes mode, preview and chooses");

    // Mono: a reload that keeps the number of families still re-ranks; without another
    // monospaced family the empty view shows.
    const Face mono = familyNamed(library, "DejaVu Sans Mono").representative();
    closed = false;
    sheet = std::make_unique<FontPairingSuggestionsSheet>(
        library, mono, TypeRole::mono, FontPairingMode::balanced, std::nullopt,
        [&](const Face& face) { chosen.push_back(face); }, &window);
    sheet->onDismiss = [&] {
        closed = true;
        sheet->hide();
    };
    sheet->present();
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the mono pairing sheet");
    waitUntil([&] { return sheet->resultsShown() == "list"; }, "the mono cards");
    require(!sheet->useRoleSampleButton().get_sensitive(), "without a preview the role sample shows");
    auto offers = [&](const std::string& family) {
        for (const auto& result : sheet->model().suggestions())
            if (result.family.name == family) return true;
        return false;
    };
    require(offers("Liberation Mono"), "Liberation Mono is offered for the mono role");
    std::vector<Family> swapped;
    for (const Family& family : library.families())
        if (family.name != "Liberation Mono") swapped.push_back(family);
    Family copy = familyNamed(library, "DejaVu Serif");
    copy.name = "Fixture Serif Copy";
    swapped.push_back(copy);
    const std::size_t count = library.families().size();
    library.setFamilies(swapped);
    require(library.families().size() == count, "the reload keeps the number of families");
    waitUntil([&] { return !offers("Liberation Mono"); }, "the same-size reload re-ranks the cards");

    std::vector<Family> withoutMono;
    for (const Family& family : library.families()) {
        bool monospaced = false;
        for (const Face& face : family.faces) monospaced = monospaced || face.facts.monospace;
        if (!monospaced || family.name == "DejaVu Sans Mono") withoutMono.push_back(family);
    }
    library.setFamilies(withoutMono);
    waitUntil([&] { return sheet->resultsShown() == "empty"; }, "the empty view without other mono families");
    auto* icon = dynamic_cast<Gtk::Image*>(named(*sheet, "pairing-empty-icon"));
    require(
        icon && std::string(icon->get_icon_name()) == sheet->model().emptyIcon() &&
            showsLabel(*sheet, "Glyphmere could not find another monospaced family in the current catalog."),
        "the mono empty view has its icon and message");
    bothLooks([&](const std::string& look) {
        uicheck::writeWindowScreenshot(*sheet, shots / ("pairing-empty-mono-" + look + ".png"));
    });
    clickWhenShown(*sheet, "Done");
    require(closed && chosen.size() == 1, "Done closes the sheet without choosing");
    sheet.reset();
    pass("the pairing sheet re-ranks after reloads and shows its mono empty view");
}

}  // namespace

int runIntelligenceCheck(int, char**) {
    const fs::path shots = GLYPHMERE_SCREENSHOTS;
    auto application =
        Gtk::Application::create("app.glyphmere.intelligence-checks", Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        Defaults::standard().set("previewText", "Handgloves 0123");
        uicheck::LibraryWindowFixture fixture(*application, 1240, 900);
        Library& library = fixture.library;
        Gtk::Window* window = fixture.window;
        LibraryWorkspaceView* view = fixture.view;

        checkSimilar(library, *view, shots);
        checkDiscovery(library, *view, shots);
        checkPairing(library, *window, shots);

        window->close();
        application->quit();
    });
    return application->run();
}

const uicheck::CheckSet registered{"Intelligence", runIntelligenceCheck};

}  // namespace IntelligenceUiTests

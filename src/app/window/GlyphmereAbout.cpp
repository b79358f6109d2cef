/*
 * Builds the About sheet and opens the web links it offers. The constructor lays out the
 * statements and feedback buttons in a scrolling area, with a fixed footer below. The sheet
 * neither closes itself nor opens the tour or the shortcuts: its footer buttons call the functions
 * its creator passed in. Feedback links go through openGlyphmereLink, which prefers a replacement
 * opener, then the system's handler, then the application delegate.
 */
#include "app/window/GlyphmereAbout.hpp"

#include "app/shell/GlyphmereTourRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereHelpStyle.hpp"
#include "app/window/GlyphmereSettingsPage.hpp"
#include "ui/GlyphmereIconPreview.hpp"

namespace glyphmere {

namespace {

// Holds the replacement opener, empty until one is set. The static is built on first use, so it is
// ready however early a caller comes, and the returned reference lets the setter assign to it.
std::function<void(const std::string&)>& linkOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

// Adds a wrapped, left-aligned label that the box then owns. The xalign places the lines inside
// the label, while the halign places the label in the box. A null style adds no CSS class.
Gtk::Label* paragraph(Gtk::Box& box, const std::string& text, const char* style = nullptr) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->set_wrap(true);
    label->set_xalign(0);
    label->set_halign(Gtk::Align::START);
    label->set_max_width_chars(100);
    if (style) label->add_css_class(style);
    box.append(*label);
    return label;
}

}  // namespace

// A replacement opener takes the link entirely, and nothing else is tried after it. Otherwise both
// a false result and an exception from the launch lead on to the delegate, if there is one.
void openGlyphmereLink(const std::string& link) {
    if (linkOpener()) {
        linkOpener()(link);
        return;
    }
    try {
        if (Gio::AppInfo::launch_default_for_uri(link)) return;
    } catch (const Glib::Error&) {
        // Handed on below, where a failure is shown with the address to copy.
    }
    if (AppDelegate* delegate = AppDelegate::shared()) delegate->openLink(link);
}

// Passing an empty function brings back the normal way of opening links, since openGlyphmereLink
// tests the opener before using it.
void setGlyphmereLinkOpener(std::function<void(const std::string&)> opener) {
    linkOpener() = std::move(opener);
}

GlyphmereAbout::GlyphmereAbout(std::function<void()> dismiss, std::function<void()> showTour,
                               std::function<void()> showShortcuts)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 18),
      dismiss_(std::move(dismiss)),
      showTour_(std::move(showTour)),
      showShortcuts_(std::move(showShortcuts)),
      version_(GlyphmereVersion::current()) {
    installGlyphmereHelpStyle();
    set_name("glyphmere-about");
    set_margin(30);
    // The margin of 30 on each side is taken off the request: 610 - 60 = 550 wide and 480 - 60 =
    // 420 high, so sheet and margins together ask for 610 × 480.
    set_size_request(610 - 60, 480 - 60);

    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    // With no horizontal scrolling the paragraphs wrap to the sheet's width, and longer text
    // scrolls vertically. The scroller takes the spare height, which keeps the footer at the
    // bottom.
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 18);
    content->set_hexpand(true);
    content->set_margin_end(8);
    scroller->set_child(*content);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
    header->append(*Gtk::make_managed<GlyphmereIconPreview>(74));
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    names->set_valign(Gtk::Align::CENTER);
    paragraph(*names, "Glyphmere", "glyphmere-about-title");
    paragraph(*names, version_, "dim-label");
    paragraph(*names, "A place for fonts, typeboards, and your own letterforms.", "caption");
    header->append(*names);
    content->append(*header);
    content->append(*Gtk::make_managed<Gtk::Separator>());
    paragraph(*content, "Privacy & permissions", "heading");
    paragraph(
        *content,
        "Your library, collections, projects, and previews are stored on this computer. Glyphmere has no "
        "account, analytics, ads, or tracking, and does not upload your fonts or projects.");
    paragraph(
        *content,
        "Folder access is granted through the system folder picker. Browsing or downloading Google Fonts "
        "contacts GitHub for public previews, font files, and licenses; GitHub receives normal connection "
        "data. Exports go only where you choose.");
    paragraph(
        *content,
        "Use or export only fonts and artwork you have the rights to use. Glyphmere cannot verify "
        "redistribution, web embedding, or commercial licensing. Review each font\u2019s license before "
        "sharing a font, typeboard, or developer handoff.");
    paragraph(*content,
              "Figma and Adobe handoffs are local files that you import or run yourself. They do not include "
              "font binaries.",
              "dim-label");
    content->append(*Gtk::make_managed<Gtk::Separator>());
    paragraph(*content, "Beta feedback", "heading");
    paragraph(*content, "Tell us what worked, what was confusing, or what went wrong.");
    auto* links = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
    for (const auto& [label, link] : {std::pair{"Send Feedback", GlyphmereSupportLinks::feedback},
                                      std::pair{"Report a Bug", GlyphmereSupportLinks::bugReport}}) {
        auto* button = Gtk::make_managed<Gtk::LinkButton>(std::string(link), label);
        // The handler runs long after the loop has ended, so it captures its own copy of the
        // address.
        const std::string address(link);
        // Connected ahead of the button's default handler, and returning true stops that handler.
        // Otherwise the button would also open the link itself, even when a replacement opener is
        // set.
        button->signal_activate_link().connect(
            [address] {
                openGlyphmereLink(address);
                return true;
            },
            false);
        links->append(*button);
    }
    content->append(*links);
    append(*scroller);

    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* tour = Gtk::make_managed<Gtk::Button>("Take the Tour");
    // The callbacks may be empty, so each is tested before the call; its button then does nothing.
    tour->signal_clicked().connect([this] {
        if (showTour_) showTour_();
    });
    auto* shortcuts = Gtk::make_managed<Gtk::Button>("Keyboard Shortcuts");
    shortcuts->signal_clicked().connect([this] {
        if (showShortcuts_) showShortcuts_();
    });
    // An empty box that takes up the spare width, pushing Done to the far end of the footer.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    auto* done = Gtk::make_managed<Gtk::Button>("Done");
    done->add_css_class("glyphmere-prominent");
    done->signal_clicked().connect([this] { activateDefault(); });
    footer->append(*tour);
    footer->append(*shortcuts);
    footer->append(*spacer);
    footer->append(*done);
    append(*footer);
}

// The Done button comes through here too, so pressing it and calling this method from outside have
// the same effect. Without a dismiss function nothing happens.
void GlyphmereAbout::activateDefault() {
    if (dismiss_) dismiss_();
}

}  // namespace glyphmere

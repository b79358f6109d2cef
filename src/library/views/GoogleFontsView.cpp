/*
 * Shows a searchable list of Google font families, each card with a live sample, a download button
 * and its status. The query filters the store's catalog into matches_, and the lazy list builds a
 * card for an index into it; built cards register themselves in cards_, through which the view
 * pushes changes of text, size and status. Scrolling, mapping and layout schedule one idle pass
 * that tells every sample whether it is on screen. A sample that comes on screen loads its preview
 * font on a detached thread and takes the result back on the main context, and one that leaves
 * cancels the load and drops the font. Widgets are touched only on the main context, and the
 * alive_ tokens tell late callbacks that their owner is gone.
 */
#include "library/views/GoogleFontsView.hpp"

#include <cmath>
#include <thread>

#include "library/Library.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "library/google-fonts/GooglePreviewLoader.hpp"
#include "library/tools/GoogleFontsTabRules.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/MainContext.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

namespace Rules = GoogleFontsTabRules;

namespace {

void installGoogleFontsStyle() {
    static bool installed = false;
    // The flag is set only once a display exists, so a call made too early leaves the style to a
    // later one.
    if (installed) return;
    auto display = Gdk::Display::get_default();
    if (!display) return;
    installed = true;
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(
        ".google-font-card { background-color: alpha(currentColor, 0.035); border-radius: 10px; }\n"
        ".google-font-failed { color: #d0312d; }\n");
    Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

Gtk::Label& googleFontsCaption(Gtk::Label& label, bool selectable) {
    label.set_halign(Gtk::Align::START);
    label.set_xalign(0);
    label.set_wrap(true);
    label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label.set_selectable(selectable);
    label.add_css_class("caption");
    label.add_css_class("dim-label");
    return label;
}

}  // namespace

// ---- GoogleFontSample

GoogleFontSample::GoogleFontSample(GoogleVariableFont font, std::string text, double size,
                                   std::optional<std::string> installed, GooglePreviewLoader& loader)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      font_(std::move(font)),
      text_(std::move(text)),
      size_(size),
      installed_(std::move(installed)),
      loader_(loader) {
    set_hexpand(true);
    set_halign(Gtk::Align::FILL);
    preview_.set_hexpand(true);
    googleFontsCaption(message_, true);
    // The failure message takes the caption's wrapping and dimming but keeps the normal text size.
    message_.remove_css_class("caption");
    retry_.set_halign(Gtk::Align::START);
    retry_.signal_clicked().connect([this] { retry(); });
    failure_.append(message_);
    failure_.append(retry_);
    loading_.set_valign(Gtk::Align::CENTER);
    loadingLabel_.add_css_class("dim-label");
    loading_.append(spinner_);
    loading_.append(loadingLabel_);
    append(preview_);
    append(failure_);
    append(loading_);
    // A recycled or hidden card may never get another visibility pass, so unmapping itself
    // releases the font and stops the load.
    signal_unmap().connect([this] { setOnScreen(false); });
    show();
}

GoogleFontSample::~GoogleFontSample() {
    cancel();
}

// The order decides when several fields are set: an installed face wins over a loaded one, and
// that over an error. With none of them the state is loading, which also covers a sample that is
// off screen and has no load running.
GoogleFontSample::State GoogleFontSample::state() const {
    if (installed_) return State::installed;
    if (loaded_) return State::previewing;
    if (!error_.empty()) return State::failed;
    return State::loading;
}

void GoogleFontSample::setText(const std::string& text, double size) {
    // Cards refresh on every store change, so an unchanged text and size must not set the preview
    // again.
    if (text == text_ && size == size_) return;
    text_ = text;
    size_ = size;
    show();
}

void GoogleFontSample::setOnScreen(bool onScreen) {
    if (onScreen == onScreen_) return;
    onScreen_ = onScreen;
    if (onScreen_) {
        start();
    } else {
        cancel();
        // Only the font is dropped. An error stays, so a failed sample that scrolls away and back
        // still shows its failure until retry.
        loaded_.reset();
    }
    show();
}

void GoogleFontSample::retry() {
    error_.clear();
    // A result already posted for the earlier attempt carries the old number and is then ignored.
    ++attempt_;
    cancel();
    show();
    if (onScreen_) start();
}

void GoogleFontSample::cancel() {
    // This only requests the stop and does not wait: the thread holds a copy of the stop source,
    // which shares its state, and finds the request there.
    if (task_) task_->request_stop();
    task_.reset();
}

void GoogleFontSample::start() {
    cancel();
    // An installed face needs no download, a loaded font is reused, and an error waits for retry,
    // which clears it before calling here.
    if (installed_ || loaded_ || !error_.empty()) return;
    task_.emplace();
    std::stop_source source = *task_;
    std::weak_ptr<char> alive = alive_;
    const int attempt = attempt_;
    // The loader blocks while it waits for a slot; the thread is not joined, so a card that
    // leaves the screen never waits for it.
    std::thread([this, alive, source, attempt, family = font_.family, loader = &loader_] {
        std::shared_ptr<const Font> font;
        std::string failure;
        bool cancelled = false;
        try {
            font = loader->load(family, source.get_token());
        } catch (const Cancelled&) {
            cancelled = true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // Stopped work posts nothing, whether the loader threw Cancelled or finished just as the
        // stop came.
        if (cancelled || source.stop_requested()) return;
        MainContext::post([this, alive, source, attempt, font = std::move(font), failure] {
            // Checked again on the main context, because the sample may have been destroyed, taken
            // off screen or retried between the post and this call. The alive test has to come
            // first, since attempt_ is read through this.
            if (alive.expired() || source.stop_requested() || attempt != attempt_) return;
            task_.reset();
            if (font)
                loaded_ = font;
            else
                error_ = failure.empty() ? "The preview font could not be read." : failure;
            show();
        });
    }).detach();
}

void GoogleFontSample::show() {
    const State current = state();
    // Reserves about one line in every state, so the card does not collapse while loading: a size
    // of 40 gives at least 60 pixels. Wrapped text can still grow past it.
    set_size_request(-1, static_cast<int>(std::ceil(1.5 * size_)));
    preview_.set_visible(current == State::installed || current == State::previewing);
    failure_.set_visible(current == State::failed);
    loading_.set_visible(current == State::loading);
    spinner_.set_spinning(current == State::loading);
    if (current == State::failed) message_.set_text("Preview unavailable: " + error_);
    if (current == State::installed || current == State::previewing) {
        FontPreview preview;
        preview.text = text_;
        preview.size = size_;
        preview.wraps = true;
        if (current == State::installed) {
            // An installed face is found by name alone; otherwise the loaded font travels with the
            // preview, as the system does not have to know the family.
            preview.name = *installed_;
        } else {
            preview.name = font_.family;
            preview.previewFont = loaded_;
        }
        preview_.setPreview(preview);
    }
}

// ---- GoogleFontCard

GoogleFontCard::GoogleFontCard(GoogleFontsView& view, GoogleVariableFont font)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10), view_(view), viewAlive_(view.alive_), font_(std::move(font)) {
    add_css_class("google-font-card");
    set_margin_start(0);
    set_margin_end(0);
    auto* inner = this;
    inner->set_margin_top(0);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    auto* name = Gtk::make_managed<Gtk::Label>(font_.family);
    name->set_halign(Gtk::Align::START);
    name->add_css_class("heading");
    auto* axes = Gtk::make_managed<Gtk::Label>(Rules::axisCaption(font_));
    googleFontsCaption(*axes, false);
    axes->set_max_width_chars(90);
    names->append(*name);
    names->append(*axes);
    names->set_hexpand(true);
    header->append(*names);
    inspect_.set_valign(Gtk::Align::START);
    download_.set_valign(Gtk::Align::START);
    header->append(inspect_);
    header->append(download_);
    inspect_.signal_clicked().connect([this] { view_.inspectInstalled(font_.family); });
    download_.signal_clicked().connect([this] { view_.store().download(font_, view_.library()); });

    googleFontsCaption(license_, true);
    googleFontsCaption(status_, true);
    append(*header);
    append(license_);
    append(status_);

    // Looked up once and kept by the sample for its whole life. refresh updates only the Inspect
    // button, which is why a change of the library's families rebuilds the cards.
    const auto installed = Rules::installedFace(view_.library().originalFamilies(), font_.family);
    sample_ = Gtk::make_managed<GoogleFontSample>(font_, view_.previewText(), view_.previewSize(), installed,
                                                  view_.loader());
    append(*sample_);
    // The inner margin of 14 points on the card's own background.
    for (Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling()) {
        child->set_margin_start(14);
        child->set_margin_end(14);
    }
    header->set_margin_top(14);
    sample_->set_margin_bottom(14);
    view_.cards_.insert(this);
    // Needs sample_, whose text it sets, so it comes after the sample is built.
    refresh();
    // Unmapping turned the sample off, so a card that is mapped again needs a new pass to start
    // loading.
    signal_map().connect([this] {
        if (!viewAlive_.expired()) view_.scheduleVisibility();
    });
    view_.scheduleVisibility();
}

GoogleFontCard::~GoogleFontCard() {
    // When the view goes first, cards_ may already be gone, and the token is what tells the two
    // cases apart.
    if (!viewAlive_.expired()) view_.cards_.erase(this);
}

void GoogleFontCard::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::Box::size_allocate_vfunc(width, height, baseline);
    // A new place in the list may bring the card on screen or take it off.
    if (!viewAlive_.expired()) view_.scheduleVisibility();
}

// Brings everything that can change on a built card up to date from the store, the library and the
// view. It runs again and again on the same card, so each branch also has to undo what an earlier
// run set.
void GoogleFontCard::refresh() {
    const GoogleFontStore& store = view_.store();
    const auto button =
        Rules::downloadButton(font_.family, store.busy(), store.failedFamilies(), view_.library().loading());
    download_.set_label(button.title);
    download_.set_sensitive(button.enabled);
    inspect_.set_visible(Rules::installedFace(view_.library().originalFamilies(), font_.family).has_value());
    const auto license = store.licenseByFamily().find(font_.family);
    license_.set_text(Rules::licenseLine(license == store.licenseByFamily().end()
                                             ? std::nullopt
                                             : std::optional<std::string>(license->second)));
    const auto status = store.statusByFamily().find(font_.family);
    // A family without a status takes no space; its label keeps the old text while hidden.
    status_.set_visible(status != store.statusByFamily().end());
    if (status != store.statusByFamily().end()) status_.set_text(status->second);
    const bool failed = store.failedFamilies().contains(font_.family);
    if (failed) {
        // The two classes both set the text colour, so one is removed whenever the other is added.
        status_.remove_css_class("dim-label");
        status_.add_css_class("google-font-failed");
    } else {
        status_.remove_css_class("google-font-failed");
        status_.add_css_class("dim-label");
    }
    sample_->setText(view_.previewText(), view_.previewSize());
}

// ---- GoogleFontsView

GoogleFontsView::GoogleFontsView(Library& library, std::shared_ptr<GoogleFontStore> store, std::string query,
                                 GooglePreviewLoader* loader)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      library_(library),
      store_(store ? std::move(store) : GoogleFontStore::create()),
      loader_(loader ? *loader : GooglePreviewLoader::shared()),
      query_(std::move(query)),
      previewText_(Rules::defaultPreviewText),
      previewSize_(Rules::defaultPreviewSize) {
    installGoogleFontsStyle();
    set_margin(10);
    set_halign(Gtk::Align::FILL);

    search_.set_placeholder_text(Rules::searchPlaceholder);
    search_.set_text(query_);
    setAccessibleLabel(search_, Rules::searchPlaceholder);
    search_.signal_changed().connect([this] {
        // updating_ is true while setQuery writes the field itself; without the test the list
        // would be filtered twice.
        if (!updating_) setQuery(search_.get_text());
    });
    append(search_);

    previewField_.set_placeholder_text("Preview text");
    previewField_.set_text(previewText_);
    previewField_.set_hexpand(true);
    setAccessibleLabel(previewField_, "Preview text");
    previewField_.signal_changed().connect([this] {
        previewText_ = previewField_.get_text();
        for (GoogleFontCard* card : cards_) card->refresh();
    });
    slider_.set_range(Rules::minimumPreviewSize, Rules::maximumPreviewSize);
    slider_.set_increments(1, 10);
    slider_.set_round_digits(0);
    slider_.set_digits(0);
    slider_.set_draw_value(false);
    // Set before the handler is connected, so the initial value does not run setPreviewSize.
    slider_.set_value(previewSize_);
    slider_.set_size_request(140, -1);
    setAccessibleLabel(slider_, "Preview size");
    slider_.signal_value_changed().connect([this] {
        if (!updating_) setPreviewSize(slider_.get_value());
    });
    sizeLabel_.set_size_request(48, -1);
    sizeLabel_.set_xalign(1);
    sizeLabel_.add_css_class("numeric");
    sizeLabel_.set_text(Rules::sizeLabel(previewSize_));
    controls_.append(previewField_);
    controls_.append(slider_);
    controls_.append(sizeLabel_);
    append(controls_);

    googleFontsCaption(count_, false);
    count_.set_text(Rules::countCaption(store_->catalog().size()));
    append(count_);
    googleFontsCaption(status_, true);
    append(status_);

    rows_ = Gtk::make_managed<NestLazyRows>(8);
    rows_->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // Called by the list when it wants a row. An index past the current matches gives no widget,
    // which covers a request made for a longer, earlier list.
    rows_->buildRow = [this](unsigned index) -> Gtk::Widget* {
        if (index >= matches_.size()) return nullptr;
        return Gtk::make_managed<GoogleFontCard>(*this, matches_[index]);
    };
    rows_->rowLabel = [this](unsigned index) {
        return index < matches_.size() ? matches_[index].family : std::string();
    };
    rows_->setLabel("Google Fonts families");
    append(*rows_);
    auto adjustment = rows_->get_vadjustment();
    adjustment->signal_value_changed().connect([this] { scheduleVisibility(); });
    // The adjustment also changes when the page or the content height does, for example on a
    // window resize, and that can reveal cards without any scrolling.
    adjustment->signal_changed().connect([this] { scheduleVisibility(); });

    storeChanged_ = store_->signalChanged().connect([this] { refreshStatus(); });
    libraryChanged_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::loading) {
            for (GoogleFontCard* card : cards_) card->refresh();
        } else if (property == LibraryProperty::families) {
            // An installed namesake changes the preview: the cards are built again.
            rows_->setCount(static_cast<unsigned>(matches_.size()));
        }
    });
    refreshStatus();
    // Comes last because setCount may ask for rows, and a card reads the store, the preview text
    // and the size as it is built.
    refreshMatches();
}

GoogleFontsView::~GoogleFontsView() {
    // The store and the library can outlive the view, and their handlers use this.
    storeChanged_.disconnect();
    libraryChanged_.disconnect();
    // Cards destroyed after this (with the box's children) no longer reach the view.
    alive_.reset();
}

void GoogleFontsView::setQuery(const std::string& query) {
    query_ = query;
    // When the call comes from typing, the field already holds the query and is not rewritten,
    // which leaves the cursor where it is.
    if (std::string(search_.get_text()) != query) {
        updating_ = true;
        search_.set_text(query);
        updating_ = false;
    }
    refreshMatches();
}

void GoogleFontsView::setPreviewSize(double size) {
    // Whole points within the slider's range: 30.6 becomes 31, and a value beyond an end becomes
    // that end.
    previewSize_ = std::clamp(std::round(size), Rules::minimumPreviewSize, Rules::maximumPreviewSize);
    // Writing the slider emits its value change, which updating_ keeps from calling back into this
    // method.
    if (slider_.get_value() != previewSize_) {
        updating_ = true;
        slider_.set_value(previewSize_);
        updating_ = false;
    }
    sizeLabel_.set_text(Rules::sizeLabel(previewSize_));
    for (GoogleFontCard* card : cards_) card->refresh();
}

void GoogleFontsView::refreshMatches() {
    // matches_ is replaced before the count, because buildRow and rowLabel index into it.
    matches_ = Rules::matches(store_->catalog(), query_);
    rows_->setCount(static_cast<unsigned>(matches_.size()));
}

void GoogleFontsView::refreshStatus() {
    status_.set_text(store_->status());
    status_.set_visible(!store_->status().empty());
    for (GoogleFontCard* card : cards_) card->refresh();
}

// Collects many requests into one pass: a layout of twenty cards calls this twenty times but
// queues one idle callback. Waiting for idle also keeps samples from changing their size and
// visibility in the middle of a size allocation.
void GoogleFontsView::scheduleVisibility() {
    if (visibilityPending_) return;
    visibilityPending_ = true;
    std::weak_ptr<char> alive = alive_;
    Glib::signal_idle().connect_once([this, alive] {
        if (alive.expired()) return;
        // Cleared before the pass, so a layout change that the pass causes can schedule the next
        // one.
        visibilityPending_ = false;
        updateVisibility();
    });
}

void GoogleFontsView::updateVisibility() {
    const double height = rows_->get_height();
    for (GoogleFontCard* card : cards_) {
        // Bounds are relative to the list's own box, so 0 is its top edge and height its bottom.
        // In a list 600 high, a card at -50 with height 60 still shows 10 and counts, while one at
        // -50 with height 50, or one at 600, does not.
        graphene_rect_t bounds;
        bool shown = card->get_mapped() && height > 0 &&
                     gtk_widget_compute_bounds(GTK_WIDGET(card->gobj()), GTK_WIDGET(rows_->gobj()), &bounds);
        // A card not yet given its height counts from its top edge.
        shown = shown && bounds.origin.y < height && bounds.origin.y + std::max(bounds.size.height, 1.0f) > 0;
        // Called for every card on each pass; setOnScreen returns at once when nothing has
        // changed.
        card->sample().setOnScreen(shown);
    }
}

void GoogleFontsView::inspectInstalled(const std::string& family) {
    std::optional<Family> target = Rules::inspectTarget(library_.families(), family);
    // Without a matching family the tools stay open and nothing else happens.
    if (!target) return;
    library_.setShowTools(false);
    Library* library = &library_;
    MainContext::postDelayed(std::chrono::milliseconds(300),
                             [library, target = std::move(*target)] { library->setDetail(target); });
}

}  // namespace glyphmere

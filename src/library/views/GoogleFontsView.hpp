#pragma once
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/google-fonts/GoogleVariableFont.hpp"
#include "library/views/FontPreviewWidget.hpp"

namespace glyphmere {

class Font;
class GoogleFontStore;
class GooglePreviewLoader;
class Library;
class NestLazyRows;

// The preview of one catalogue family: an installed namesake's face by PostScript name,
// else the font the preview loader downloads while the card is on screen, with a loading
// line meanwhile and the failure with "Retry preview" after one. Leaving the screen cancels
// the load and drops the font.
class GoogleFontSample : public Gtk::Box {
public:
    GoogleFontSample(GoogleVariableFont font, std::string text, double size,
                     std::optional<std::string> installed, GooglePreviewLoader& loader);
    ~GoogleFontSample() override;

    void setText(const std::string& text, double size);
    // Coming on screen starts the load; leaving it cancels the load and drops the font.
    void setOnScreen(bool onScreen);
    bool onScreen() const { return onScreen_; }

    enum class State { loading, installed, previewing, failed };
    State state() const;
    const std::string& error() const { return error_; }
    int attempt() const { return attempt_; }
    const std::shared_ptr<const Font>& loaded() const { return loaded_; }
    void retry();

private:
    void start();
    void cancel();
    void show();

    GoogleVariableFont font_;
    std::string text_;
    double size_;
    std::optional<std::string> installed_;
    GooglePreviewLoader& loader_;
    std::shared_ptr<const Font> loaded_;
    std::string error_;
    int attempt_ = 0;
    bool onScreen_ = false;
    std::optional<std::stop_source> task_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();

    FontPreviewWidget preview_;
    Gtk::Box failure_{Gtk::Orientation::VERTICAL, 5};
    Gtk::Label message_;
    Gtk::Button retry_{"Retry preview"};
    Gtk::Box loading_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Spinner spinner_;
    Gtk::Label loadingLabel_{"Loading preview\u2026"};
};

class GoogleFontsView;

// One family's card: name, category and axes, "Inspect installed" for an installed namesake,
// the download button, the licence and status lines and the preview.
class GoogleFontCard : public Gtk::Box {
public:
    GoogleFontCard(GoogleFontsView& view, GoogleVariableFont font);
    ~GoogleFontCard() override;

    const GoogleVariableFont& font() const { return font_; }
    Gtk::Button& downloadButton() { return download_; }
    Gtk::Button& inspectButton() { return inspect_; }
    Gtk::Label& statusLine() { return status_; }
    GoogleFontSample& sample() { return *sample_; }
    // Rereads the store and the Library.
    void refresh();

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    GoogleFontsView& view_;
    std::weak_ptr<char> viewAlive_;
    GoogleVariableFont font_;
    Gtk::Button inspect_{"Inspect installed"};
    Gtk::Button download_;
    Gtk::Label license_;
    Gtk::Label status_;
    GoogleFontSample* sample_ = nullptr;
};

// The "Google Fonts" tool: the searchable catalogue of variable families with live previews,
// downloads into the managed folder, and "Inspect installed" for families already in the
// Library. Owns its store; cards are built only while on screen.
class GoogleFontsView : public Gtk::Box {
public:
    explicit GoogleFontsView(Library& library, std::shared_ptr<GoogleFontStore> store = nullptr,
                             std::string query = "", GooglePreviewLoader* loader = nullptr);
    ~GoogleFontsView() override;

    Library& library() { return library_; }
    GoogleFontStore& store() { return *store_; }
    GooglePreviewLoader& loader() { return loader_; }
    const std::string& query() const { return query_; }
    void setQuery(const std::string& query);
    const std::string& previewText() const { return previewText_; }
    double previewSize() const { return previewSize_; }
    void setPreviewSize(double size);
    const std::vector<GoogleVariableFont>& matches() const { return matches_; }
    // The cards on screen now.
    const std::set<GoogleFontCard*>& cards() const { return cards_; }
    Gtk::Label& sizeLabel() { return sizeLabel_; }
    Gtk::Label& countCaption() { return count_; }
    Gtk::Label& statusCaption() { return status_; }

    // Closes the sheet and opens the inspector on the family 0.3 seconds later; nothing when
    // no family of the Library holds it.
    void inspectInstalled(const std::string& family);

private:
    friend class GoogleFontCard;
    void refreshMatches();
    void refreshStatus();
    // Tells every card whether it lies in the visible part of the list (GTK keeps rows
    // bound well beyond it), at the next idle turn.
    void scheduleVisibility();
    void updateVisibility();

    Library& library_;
    std::shared_ptr<GoogleFontStore> store_;
    GooglePreviewLoader& loader_;
    std::string query_;
    std::string previewText_;
    double previewSize_;
    std::vector<GoogleVariableFont> matches_;
    std::set<GoogleFontCard*> cards_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    sigc::connection storeChanged_;
    sigc::connection libraryChanged_;
    bool updating_ = false;
    bool visibilityPending_ = false;

    Gtk::Entry search_;
    Gtk::Box controls_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Entry previewField_;
    Gtk::Scale slider_;
    Gtk::Label sizeLabel_;
    Gtk::Label count_;
    Gtk::Label status_;
    NestLazyRows* rows_ = nullptr;
};

}  // namespace glyphmere

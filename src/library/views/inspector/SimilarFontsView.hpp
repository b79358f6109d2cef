#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Family.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"

namespace glyphmere {

class Library;
class NestLazyRows;

// The inspector's "Similar" tab, "Similar in my library": the families that look most like
// the reference face, each with its preview and reasons, opened in the inspector, shortlisted
// or paired on a new typeboard; the reference's metadata badges; and the three visual labels
// of the inspected family. Everything is rebuilt from the Library when its tags, comparison
// or catalogue change, so a label re-ranks the list at once.
class SimilarFontsView : public Gtk::Box {
public:
    SimilarFontsView(Library& library, Family family, Face reference, std::string preview,
                     std::function<void()> dismiss);
    ~SimilarFontsView() override;

    // Closes the inspector and opens it again on the family 0.15 s later.
    void open(const Family& family);
    // Puts the tag on, or takes it off, every face of the family, then saves.
    void setTag(const std::string& tag, bool enabled);

    // What is shown, for checks.
    const std::vector<FontSimilarityResult>& results() const { return results_; }
    std::vector<std::string> listed() const;
    Gtk::Button* labelButton(const std::string& tag) const;
    const std::vector<std::string>& badgeTexts() const { return badgeTexts_; }

private:
    void rebuild();
    Gtk::Widget& visualLabel(const std::string& title, const std::string& tag);
    Gtk::Widget* resultRow(unsigned index);

    Library& library_;
    Family family_;
    Face reference_;
    std::string preview_;
    std::function<void()> dismiss_;
    std::vector<FontSimilarityResult> results_;
    std::vector<std::pair<std::string, Gtk::Button*>> labelButtons_;
    std::vector<std::string> badgeTexts_;
    NestLazyRows* rows_ = nullptr;
    bool rebuildPending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    sigc::connection changed_;
};

}  // namespace glyphmere

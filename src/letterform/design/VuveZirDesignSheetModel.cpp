/*
 * Holds the working state of the design sheet and the rules by which it changes. original_ keeps
 * the project as it was opened, while edits replace project_ through mutate or setProject; both
 * drop the cached results and raise revision_. apply passes the project to the host's handler, and
 * the sheet closes only if that accepts it; cancel closes without handing anything over.
 */
#include "letterform/design/VuveZirDesignSheetModel.hpp"

#include <utility>

#include <unicode/unistr.h>

#include "letterform/document/VuveZirDesign.hpp"
#include "platform/LocaleNumber.hpp"

namespace glyphmere {
namespace {

// The first character of the set other than the edited one whose glyph has artwork.
std::string firstSource(const VuveZirProject& project, const std::string& character) {
    for (const std::string& candidate : project.characters) {
        if (candidate == character) continue;
        auto found = project.glyphs.find(candidate);
        if (found != project.glyphs.end() && found->second.hasArtwork()) return candidate;
    }
    return character;
}

}  // namespace

VuveZirDesignSheetModel::VuveZirDesignSheetModel(VuveZirProject project, std::string character,
                                                 ApplyHandler onApply)
    : original_(project),
      project_(std::move(project)),
      character_(std::move(character)),
      onApply_(std::move(onApply)) {
    // The constructor arguments have been moved from by now, so the body reads the members
    // instead.
    valid_ = project_.isValid();
    left_ = character_;
    right_ = project_.glyphs.count("V") ? std::string("V") : character_;
    source_ = firstSource(project_, character_);
}

void VuveZirDesignSheetModel::setProject(VuveZirProject project) {
    // Unlike mutate, this installs an invalid project too and records that in valid_. Both caches
    // describe the old project and must go, or canApply and preview would answer for it.
    project_ = std::move(project);
    valid_ = project_.isValid();
    unchanged_.reset();
    output_.reset();
    ++revision_;
}

bool VuveZirDesignSheetModel::mutate(const std::function<void(VuveZirProject&)>& edit,
                                     const std::string& refusal) {
    // The edit sees only a copy, so a refused one leaves project_, its caches and its revision as
    // they were.
    VuveZirProject copy = project_;
    edit(copy);
    if (copy.isValid()) {
        project_ = std::move(copy);
        valid_ = true;
        unchanged_.reset();
        output_.reset();
        ++revision_;
        // An accepted edit also clears the message of an earlier refusal.
        message_.clear();
        emit();
        return true;
    }
    message_ = refusal.empty() ? std::string(refusalMessage) : refusal;
    emit();
    return false;
}

bool VuveZirDesignSheetModel::canApply() const {
    if (!valid_) return false;
    // Comparing whole projects can be slow, so the answer is kept until the next change. Because
    // values are compared, editing back to the original state makes the sheet unappliable again.
    if (!unchanged_) unchanged_ = project_ == original_;
    return !*unchanged_;
}

void VuveZirDesignSheetModel::setTab(const std::string& tab) {
    if (tab == tab_) return;
    tab_ = tab;
    emit();
}

bool VuveZirDesignSheetModel::apply() {
    if (closed_ || !canApply()) return false;
    VuveZirProject captured = project_;
    captured.captureActiveMaster();
    // project_ keeps this captured form even if the host refuses, and the sheet stays open for
    // another try.
    setProject(std::move(captured));
    // No character is passed along, whereas openSource names the one to open next.
    const bool taken = onApply_ && onApply_(project_, std::nullopt);
    if (taken) {
        close();
    } else {
        message_ = hostRefusalMessage;
        emit();
    }
    return taken;
}

void VuveZirDesignSheetModel::cancel() {
    if (!closed_) close();
}

void VuveZirDesignSheetModel::close() {
    // Set before any signal goes out, so a listener that calls cancel or apply in response is
    // turned away.
    closed_ = true;
    emit();
    closeRequested_.emit();
}

VuveZirProofPreview::Content VuveZirDesignSheetModel::preview(const std::string& text) const {
    // Built on first use and reused until the project changes. Only the glyphs come from this
    // output; metrics and kerning are taken from project_ directly.
    if (!output_) output_ = project_.outputProject();
    VuveZirProofPreview::Content content;
    content.text = text;
    content.glyphs = output_->glyphs;
    content.metrics = project_.metrics;
    content.kerningGroups = project_.kerningGroups.value_or(std::vector<VuveZirKerningGroup>{});
    content.kerningPairs = project_.kerningPairs.value_or(std::vector<VuveZirKerningPair>{});
    return content;
}

VuveZirGlyph* VuveZirDesignSheetModel::targetGlyph(VuveZirProject& project) const {
    // The pointer leads into the given project's table, so it must not be kept once that project
    // is replaced. Null means the edited character has no glyph record.
    auto found = project.glyphs.find(character_);
    return found == project.glyphs.end() ? nullptr : &found->second;
}

const VuveZirGlyph* VuveZirDesignSheetModel::targetGlyph() const {
    auto found = project_.glyphs.find(character_);
    return found == project_.glyphs.end() ? nullptr : &found->second;
}

std::string VuveZirDesignSheetModel::wholeNumberText(double value, const std::string& locale) {
    return LocaleNumber::fixed(value, 0, locale);
}

std::optional<double> VuveZirDesignSheetModel::parseNumber(const std::string& text,
                                                           const std::string& locale) {
    return LocaleNumber::parse(text, locale);
}

}  // namespace glyphmere

/*
 * Manages the component uses placed in the edited glyph: which sources can be offered, and how a
 * use is inserted, moved, scaled, turned into strokes or removed. Edits go through mutate, which
 * changes a copy of the project and keeps it only if it is valid, so uses are looked up again by
 * id inside that copy. openSource takes another path: it hands the whole project to the host and
 * closes the sheet if the host accepts.
 */
#include <algorithm>

#include "letterform/design/VuveZirDesignSheetModel.hpp"
#include "letterform/document/VuveZirDesign.hpp"

namespace glyphmere {
namespace {

// The pointer leads into the given use, which lets one binding both read and write whichever field
// it was made for.
double* fieldOf(VuveZirComponentUse& use, VuveZirDesignSheetModel::ComponentField field) {
    switch (field) {
        case VuveZirDesignSheetModel::ComponentField::x:
            return &use.x;
        case VuveZirDesignSheetModel::ComponentField::y:
            return &use.y;
        case VuveZirDesignSheetModel::ComponentField::scale:
            return &use.scale;
    }
    return &use.x;
}

// A missing glyph, a glyph without a component list and an unknown id all give null. The pointer
// leads into the vector, so adding or erasing uses can invalidate it.
VuveZirComponentUse* useWithID(VuveZirGlyph* glyph, const std::string& id) {
    if (glyph == nullptr || !glyph->components) return nullptr;
    for (VuveZirComponentUse& use : *glyph->components)
        if (use.id == id) return &use;
    return nullptr;
}

void eraseUses(VuveZirGlyph& glyph, const std::string& id) {
    if (!glyph.components) return;
    auto& uses = *glyph.components;
    uses.erase(std::remove_if(uses.begin(), uses.end(),
                              [&](const VuveZirComponentUse& use) { return use.id == id; }),
               uses.end());
}

}  // namespace

void VuveZirDesignSheetModel::setSource(std::string source) {
    // An unchanged value emits nothing, so a listener that writes the same source back does not
    // start a loop.
    if (source == source_) return;
    source_ = std::move(source);
    emit();
}

std::vector<std::string> VuveZirDesignSheetModel::sourceChoices() const {
    std::vector<std::string> choices;
    for (const std::string& candidate : project_.characters) {
        // A glyph cannot be offered as a component of itself. The rest keep the order of the
        // character set.
        if (candidate == character_) continue;
        auto found = project_.glyphs.find(candidate);
        if (found != project_.glyphs.end() && found->second.hasArtwork()) choices.push_back(candidate);
    }
    return choices;
}

bool VuveZirDesignSheetModel::canInsertComponent() const {
    // source_ equals the edited character when no other glyph had artwork at opening, which here
    // means there is nothing to insert.
    if (source_ == character_) return false;
    auto found = project_.glyphs.find(source_);
    return found != project_.glyphs.end() && found->second.hasArtwork();
}

void VuveZirDesignSheetModel::insertComponent() {
    if (source_ == character_) return;
    auto sourceGlyph = project_.glyphs.find(source_);
    const VuveZirGlyph* target = targetGlyph();
    if (sourceGlyph == project_.glyphs.end() || target == nullptr) return;
    // A source wider than the target is shrunk to fit; a narrower one keeps scale 1. Width 1.0
    // into 0.6 gives s = 0.6, and with a baseline of 0.75 y becomes 0.4 * 0.75 = 0.3, so the
    // scaled baseline, 0.6 * 0.75 + 0.3, lands on 0.75 again.
    const double s = std::min(target->resolvedDesignWidth() / sourceGlyph->second.resolvedDesignWidth(), 1.0);
    VuveZirComponentUse use;
    use.source = source_;
    use.x = 0;
    use.y = (1 - s) * project_.metrics.baseline;
    use.scale = s;
    mutate([&](VuveZirProject& copy) {
        // Cannot be null: the target was found in project_ above, and the copy starts out equal to
        // it.
        VuveZirGlyph* glyph = targetGlyph(copy);
        if (!glyph->components) glyph->components = std::vector<VuveZirComponentUse>{};
        glyph->components->push_back(use);
    });
}

std::vector<VuveZirComponentUse> VuveZirDesignSheetModel::componentUses() const {
    const VuveZirGlyph* glyph = targetGlyph();
    if (glyph == nullptr || !glyph->components) return {};
    return *glyph->components;
}

VuveZirNumberBinding VuveZirDesignSheetModel::componentBinding(const std::string& useID, ComponentField field,
                                                               double multiplier) {
    // Both functions keep the id instead of a pointer, because each accepted edit replaces
    // project_. They also hold this, so the binding must not outlive the model. With multiplier
    // 1000 a stored 0.25 reads as 250, and entering 300 stores 0.3.
    return {[this, useID, field, multiplier] {
                VuveZirComponentUse* use = useWithID(targetGlyph(project_), useID);
                return use ? *fieldOf(*use, field) * multiplier : 0.0;
            },
            [this, useID, field, multiplier](double value) {
                // Needed only for the refusal text, which is built before mutate can replace
                // project_. If the use is gone, the text is empty and mutate falls back to its
                // general message.
                const VuveZirComponentUse* shown = useWithID(targetGlyph(project_), useID);
                mutate(
                    [&](VuveZirProject& copy) {
                        if (VuveZirComponentUse* use = useWithID(targetGlyph(copy), useID))
                            *fieldOf(*use, field) = value / multiplier;
                    },
                    shown ? componentRefusal(shown->source, character_, field == ComponentField::scale) : "");
            }};
}

std::string VuveZirDesignSheetModel::componentRefusal(const std::string& source, const std::string& character,
                                                      bool scaled) {
    return std::string(scaled ? "Scaled that much" : "Moved that far") + ", the component “" + source +
           "” would reach outside the design box of “" + character + "”, so it was not " +
           (scaled ? "scaled." : "moved.");
}

std::array<VuveZirNumberFieldSpec, 3> VuveZirDesignSheetModel::componentFields(const std::string& useID) {
    // Limits are in displayed units: offsets of -2000 to 2000 are stored as -2 to 2, and 5 to 400
    // percent as 0.05 to 4.
    return {{
        {"X offset", "arrow.left.and.right", componentBinding(useID, ComponentField::x, 1000), -2000, 2000,
         "units", 1},
        {"Y offset", "arrow.up.and.down", componentBinding(useID, ComponentField::y, 1000), -2000, 2000,
         "units", 1},
        {"Scale", "arrow.up.left.and.arrow.down.right", componentBinding(useID, ComponentField::scale, 100),
         5, 400, "%", 1},
    }};
}

bool VuveZirDesignSheetModel::openSource(const std::string& useID) {
    if (closed_ || !valid_) return false;
    VuveZirComponentUse* use = useWithID(targetGlyph(project_), useID);
    if (use == nullptr) return false;
    // Copied out because setProject below replaces the project that use points into.
    const std::string sourceCharacter = use->source;
    VuveZirProject captured = project_;
    captured.captureActiveMaster();
    setProject(std::move(captured));
    // Without a handler the result counts as a refusal, so the sheet stays open with a message.
    const bool taken = onApply_ && onApply_(project_, sourceCharacter);
    if (taken) {
        close();
    } else {
        message_ = hostRefusalMessage;
        emit();
    }
    return taken;
}

void VuveZirDesignSheetModel::decompose(const std::string& useID) {
    mutate([&](VuveZirProject& copy) {
        VuveZirGlyph* target = targetGlyph(copy);
        if (target == nullptr) return;
        VuveZirComponentUse* use = useWithID(target, useID);
        if (use == nullptr) return;
        // Stripped down to this single use, the glyph resolves to the strokes of the component
        // alone; leaving its own strokes in would add them to the target a second time.
        VuveZirGlyph alone = *target;
        alone.strokes.clear();
        alone.components = std::vector<VuveZirComponentUse>{*use};
        VuveZirGlyphSet table = copy.glyphs;
        table[character_] = alone;
        std::optional<VuveZirGlyph> resolved = VuveZirDesign::resolved(character_, table);
        // A use that cannot be resolved stays in place; it is erased only after its strokes have
        // been added.
        if (!resolved) return;
        for (VuveZirStroke& stroke : VuveZirDesign::detachedStrokes(resolved->strokes))
            target->strokes.push_back(std::move(stroke));
        eraseUses(*target, useID);
    });
}

void VuveZirDesignSheetModel::removeComponent(const std::string& useID) {
    mutate([&](VuveZirProject& copy) {
        if (VuveZirGlyph* target = targetGlyph(copy)) eraseUses(*target, useID);
    });
}

}  // namespace glyphmere

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/workspace/VuveZirProofPreview.hpp"

namespace glyphmere {

// A number owned by the sheet, read and written through two functions.
struct VuveZirNumberBinding {
    std::function<double()> get;
    std::function<void(double)> set;
};

// What a numeric field of the sheet shows and where it writes: the view builds its number
// control from it.
struct VuveZirNumberFieldSpec {
    std::string title;
    std::string icon;
    VuveZirNumberBinding value;
    double lower = 0;
    double upper = 0;
    std::string unit;
    double step = 1;
};

// The "Font design" sheet without a toolkit: a private working copy of one project, the
// entry state of its four tabs, the rule every structural edit follows (tried on a copy,
// kept only when the whole copy is valid), the direct edits, and Apply and Cancel. Main
// thread only; the window binds to it and redraws on changed().
class VuveZirDesignSheetModel {
public:
    // The finished project and the character to select afterwards; true when the host
    // stored it.
    using ApplyHandler =
        std::function<bool(const VuveZirProject& project, const std::optional<std::string>& character)>;

    static constexpr const char* refusalMessage =
        "That change would create an invalid reference, duplicate group membership or an outline outside "
        "the design box.";
    // The refusal of a component's offset or scale that would take it outside the design box.
    static std::string componentRefusal(const std::string& source, const std::string& character, bool scaled);
    static constexpr const char* hostRefusalMessage =
        "The project changed or could not be saved. Your existing project was kept.";
    static constexpr const char* invalidNotice =
        "Some settings are invalid. Check names, component bounds, group membership and references before "
        "applying.";
    static constexpr std::array<const char*, 4> tabs = {"Masters", "Components", "Kerning", "Glyph set"};
    static constexpr std::size_t masterLimit = 16;
    static constexpr std::size_t masterNameLimit = 80;

    VuveZirDesignSheetModel(VuveZirProject project, std::string character, ApplyHandler onApply);

    const VuveZirProject& original() const { return original_; }
    const VuveZirProject& project() const { return project_; }
    const std::string& character() const { return character_; }
    const std::string& message() const { return message_; }
    bool closed() const { return closed_; }
    // Grows with every change of the working copy.
    std::uint64_t revision() const { return revision_; }
    sigc::signal<void()>& changed() { return changed_; }
    // Emitted once when the sheet is to close (Apply taken, "Open source" taken, Cancel).
    sigc::signal<void()>& closeRequested() { return closeRequested_; }

    // The frame.
    std::string title() const { return "Font design: " + project_.name; }
    std::string editingText() const { return "Editing " + character_; }
    bool projectValid() const { return valid_; }
    bool showsInvalidNotice() const { return !valid_; }
    bool canApply() const;
    const std::string& tab() const { return tab_; }
    void setTab(const std::string& tab);
    // Captures the active master and hands the project over; closes when the host takes
    // it, otherwise says so on the message line. Does nothing while Apply is disabled.
    bool apply();
    void cancel();
    // The preview strip: the text in the working copy's resolved glyphs with its metrics
    // and kerning.
    VuveZirProofPreview::Content preview(const std::string& text) const;

    // The rule: the edit on a copy, kept when the copy is valid; the message follows (the
    // refusal given, else refusalMessage).
    bool mutate(const std::function<void(VuveZirProject&)>& edit, const std::string& refusal = {});

    // Masters.
    struct MasterRow {
        std::string id;
        std::string name;
        double weight = 400;
        bool active = false;
        int drawnCount = 0;
        bool operator==(const MasterRow&) const = default;
    };
    bool hasMasters() const { return project_.masters && !project_.masters->empty(); }
    std::vector<MasterRow> masterRows() const;
    std::string masterName(const std::string& id) const;
    // What the Components and Kerning tabs say while the project has masters: they edit the
    // active one ("" without masters).
    std::string activeMasterNote(const std::string& edited) const;
    // Direct edit: the first 80 characters of the text, untrimmed.
    void renameMaster(const std::string& id, const std::string& text);
    VuveZirNumberBinding masterWeightBinding(const std::string& id);
    void switchMaster(const std::string& id);
    const std::string& newMasterName() const { return masterName_; }
    void setNewMasterName(std::string name);
    double newMasterWeight() const { return masterWeight_; }
    void setNewMasterWeight(double weight);
    bool canDuplicateMaster() const;
    void duplicateMaster();
    // Whole numbers, halves away from zero, within 1 … 1000.
    static double wholeWeight(double value);

    // Components.
    enum class ComponentField { x, y, scale };
    const std::string& source() const { return source_; }
    void setSource(std::string source);
    // The characters other than the edited one whose glyph has artwork, in set order.
    std::vector<std::string> sourceChoices() const;
    bool canInsertComponent() const;
    void insertComponent();
    // The uses of the edited glyph in stored order.
    std::vector<VuveZirComponentUse> componentUses() const;
    VuveZirNumberBinding componentBinding(const std::string& useID, ComponentField field, double multiplier);
    // "X offset", "Y offset" and "Scale" of a use.
    std::array<VuveZirNumberFieldSpec, 3> componentFields(const std::string& useID);
    bool canOpenSource() const { return valid_; }
    bool openSource(const std::string& useID);
    void decompose(const std::string& useID);
    void removeComponent(const std::string& useID);

    // Kerning.
    struct EndpointChoice {
        std::string label;
        std::string value;
        bool operator==(const EndpointChoice&) const = default;
    };
    const std::string& left() const { return left_; }
    const std::string& right() const { return right_; }
    void setLeft(std::string endpoint);
    void setRight(std::string endpoint);
    double kern() const { return kern_; }
    void setKern(double value);
    VuveZirNumberFieldSpec kernField();
    std::vector<EndpointChoice> endpointChoices(VuveZirKerningSide side) const;
    std::string endpointName(const std::string& endpoint) const;
    std::string pairPreview() const;
    // The value of a pair row: truncated toward zero, " units".
    static std::string pairValueText(double value);
    void setPair();
    void editPair(const std::string& pairID);
    void removePair(const std::string& pairID);
    const std::string& groupName() const { return groupName_; }
    void setGroupName(std::string name);
    const std::string& groupMembers() const { return groupMembers_; }
    void setGroupMembers(std::string members);
    VuveZirKerningSide groupSide() const { return groupSide_; }
    void setGroupSide(VuveZirKerningSide side);
    bool canAddGroup() const;
    void addGroup();
    void removeGroup(const std::string& groupID);
    // Members as typed: white space dropped, one per character, repeats dropped, sorted
    // by scalar values.
    static std::vector<std::string> parsedMembers(const std::string& text);

    // Glyph set.
    const std::string& newCharacters() const { return newCharacters_; }
    void setNewCharacters(std::string text);
    bool canAddCharacters() const { return !newCharacters_.empty(); }
    void addCharacters();
    std::string characterCountText() const;

    // Numbers as the weight fields show and read them: whole numbers in the locale (the
    // user's current one when empty); nothing when the text is no number.
    static std::string wholeNumberText(double value, const std::string& locale = {});
    static std::optional<double> parseNumber(const std::string& text, const std::string& locale = {});

private:
    void setProject(VuveZirProject project);
    void emit() { changed_.emit(); }
    VuveZirGlyph* targetGlyph(VuveZirProject& project) const;
    const VuveZirGlyph* targetGlyph() const;
    void close();

    VuveZirProject original_;
    VuveZirProject project_;
    std::string character_;
    ApplyHandler onApply_;
    bool valid_ = false;
    mutable std::optional<bool> unchanged_ = true;  // compared when first asked after a change
    std::uint64_t revision_ = 0;
    mutable std::optional<VuveZirProject> output_;

    std::string tab_ = tabs[0];
    std::string masterName_ = "Bold";
    double masterWeight_ = 700;
    std::string source_;
    std::string groupName_;
    std::string groupMembers_;
    VuveZirKerningSide groupSide_ = VuveZirKerningSide::left;
    std::string left_;
    std::string right_;
    double kern_ = -40;
    std::string newCharacters_;
    std::string message_;
    bool closed_ = false;

    sigc::signal<void()> changed_;
    sigc::signal<void()> closeRequested_;
};

}  // namespace glyphmere

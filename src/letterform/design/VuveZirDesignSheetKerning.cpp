/*
 * Edits kerning pairs and kerning groups. left_, right_ and kern_ form a draft pair that setPair
 * stores and editPair loads back, while groupName_, groupMembers_ and groupSide_ form the draft
 * for addGroup. A pair endpoint is a plain string, either a character or the reference() of a
 * group, and is told apart by comparing it with the groups. Stored lists change through mutate, so
 * a refused edit leaves them as they were; the draft setters just emit.
 */
#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "letterform/design/VuveZirDesignSheetModel.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

void VuveZirDesignSheetModel::setLeft(std::string endpoint) {
    if (endpoint == left_) return;
    left_ = std::move(endpoint);
    emit();
}

void VuveZirDesignSheetModel::setRight(std::string endpoint) {
    if (endpoint == right_) return;
    right_ = std::move(endpoint);
    emit();
}

void VuveZirDesignSheetModel::setKern(double value) {
    if (value == kern_) return;
    kern_ = value;
    emit();
}

VuveZirNumberFieldSpec VuveZirDesignSheetModel::kernField() {
    // The binding reads kern_ at the time of the call, so a value loaded by editPair appears
    // without building a new spec.
    return {"Adjustment",
            "arrow.left.and.right",
            {[this] { return kern_; }, [this](double v) { setKern(v); }},
            -500,
            500,
            "units",
            1};
}

std::vector<VuveZirDesignSheetModel::EndpointChoice> VuveZirDesignSheetModel::endpointChoices(
    VuveZirKerningSide side) const {
    std::vector<EndpointChoice> choices;
    // Characters can stand on either side of a pair, so they are listed for both; a group is
    // offered only for its own side.
    for (const std::string& character : project_.characters) choices.push_back({character, character});
    if (project_.kerningGroups)
        for (const VuveZirKerningGroup& group : *project_.kerningGroups)
            if (group.side == side) choices.push_back({"Group: " + group.name, group.reference()});
    return choices;
}

std::string VuveZirDesignSheetModel::endpointName(const std::string& endpoint) const {
    if (project_.kerningGroups)
        for (const VuveZirKerningGroup& group : *project_.kerningGroups)
            if (group.reference() == endpoint) return "Group: " + group.name;
    // Covers plain characters as well as a reference that matches no group.
    return endpoint;
}

std::string VuveZirDesignSheetModel::pairPreview() const {
    // A group is represented by its first member, or by its reference if it has no members.
    auto sample = [this](const std::string& endpoint) {
        if (project_.kerningGroups)
            for (const VuveZirKerningGroup& group : *project_.kerningGroups)
                if (group.reference() == endpoint)
                    return group.members.empty() ? endpoint : group.members.front();
        return endpoint;
    };
    const std::string unit = sample(left_) + sample(right_) + " ";
    // Endpoints A and V give "AV AV AV AV ", with a trailing space.
    return unit + unit + unit + unit;
}

std::string VuveZirDesignSheetModel::pairValueText(double value) {
    // Converting NaN or infinity to an integer is undefined, so these show as 0. Fractions are cut
    // towards zero: -12.7 becomes -12.
    const double truncated = std::isfinite(value) ? std::trunc(value) : 0;
    return std::to_string(static_cast<long long>(truncated)) + " units";
}

void VuveZirDesignSheetModel::setPair() {
    // Stored values are whole units, with halves rounded away from zero: 12.5 becomes 13 and -12.5
    // becomes -13.
    const double value = std::round(kern_);
    mutate([&](VuveZirProject& copy) {
        std::vector<VuveZirKerningPair> pairs = copy.kerningPairs.value_or(std::vector<VuveZirKerningPair>{});
        // Removing the old entry first keeps one value for these endpoints in this order; the new
        // one goes to the end. The same endpoints swapped are a different pair and stay.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [&](const VuveZirKerningPair& pair) {
                                       return pair.left == left_ && pair.right == right_;
                                   }),
                    pairs.end());
        VuveZirKerningPair pair;
        pair.left = left_;
        pair.right = right_;
        pair.value = value;
        pairs.push_back(pair);
        copy.kerningPairs = std::move(pairs);
    });
}

void VuveZirDesignSheetModel::editPair(const std::string& pairID) {
    if (!project_.kerningPairs) return;
    for (const VuveZirKerningPair& pair : *project_.kerningPairs) {
        if (pair.id != pairID) continue;
        // The fields are set directly so that listeners hear one emit with the complete pair,
        // where the setters could send three with half-loaded states.
        left_ = pair.left;
        right_ = pair.right;
        kern_ = pair.value;
        emit();
        return;
    }
}

void VuveZirDesignSheetModel::removePair(const std::string& pairID) {
    mutate([&](VuveZirProject& copy) {
        if (!copy.kerningPairs) return;
        auto& pairs = *copy.kerningPairs;
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [&](const VuveZirKerningPair& pair) { return pair.id == pairID; }),
                    pairs.end());
    });
}

void VuveZirDesignSheetModel::setGroupName(std::string name) {
    if (name == groupName_) return;
    groupName_ = std::move(name);
    emit();
}

void VuveZirDesignSheetModel::setGroupMembers(std::string members) {
    if (members == groupMembers_) return;
    groupMembers_ = std::move(members);
    emit();
}

void VuveZirDesignSheetModel::setGroupSide(VuveZirKerningSide side) {
    if (side == groupSide_) return;
    groupSide_ = side;
    emit();
}

bool VuveZirDesignSheetModel::canAddGroup() const {
    return !VuveZirText::isBlank(groupName_) && !groupMembers_.empty();
}

std::vector<std::string> VuveZirDesignSheetModel::parsedMembers(const std::string& text) {
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString kept;
    // Steps by code point, so a character stored as a surrogate pair is not cut in half.
    for (int32_t at = 0; at < input.length(); at = input.moveIndex32(at, 1)) {
        const UChar32 c = input.char32At(at);
        // White space goes before the text is divided into characters, so "A B" and "AB" give the
        // same members.
        if (!u_isUWhiteSpace(c)) kept.append(c);
    }
    std::string joined;
    kept.toUTF8String(joined);
    std::vector<std::string> members;
    for (const std::string& character : VuveZirProofPreview::characters(joined)) {
        // Spellings that are canonically equal may differ in bytes, which rules out comparing
        // strings directly. The spelling typed first is kept.
        const bool repeated = std::any_of(members.begin(), members.end(), [&](const std::string& member) {
            return VuveZirText::canonicallyEqual(member, character);
        });
        if (!repeated) members.push_back(character);
    }
    // Sorted by UTF-8 bytes, so the result does not depend on typing order: "BAAC" gives A, B, C.
    // The first one also represents the group in pairPreview.
    std::sort(members.begin(), members.end());
    return members;
}

void VuveZirDesignSheetModel::addGroup() {
    VuveZirKerningGroup group;
    group.name = groupName_;
    group.members = parsedMembers(groupMembers_);
    group.side = groupSide_;
    mutate([&](VuveZirProject& copy) {
        if (!copy.kerningGroups) copy.kerningGroups = std::vector<VuveZirKerningGroup>{};
        // The draft fields are not cleared, so name, members and side remain after adding.
        copy.kerningGroups->push_back(group);
    });
}

void VuveZirDesignSheetModel::removeGroup(const std::string& groupID) {
    mutate([&](VuveZirProject& copy) {
        std::string token;
        if (copy.kerningGroups) {
            auto& groups = *copy.kerningGroups;
            // The reference must be read before the group is erased, because pairs name the group
            // by it.
            for (const VuveZirKerningGroup& group : groups)
                if (group.id == groupID) token = group.reference();
            groups.erase(
                std::remove_if(groups.begin(), groups.end(),
                               [&](const VuveZirKerningGroup& group) { return group.id == groupID; }),
                groups.end());
        }
        // With no such group in the list, the token is built from the id, so pairs still carrying
        // it are removed as well.
        if (token.empty()) token = "@" + groupID;
        if (copy.kerningPairs) {
            auto& pairs = *copy.kerningPairs;
            pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                       [&](const VuveZirKerningPair& pair) {
                                           // Pairs that use the group on either side go in the
                                           // same edit; otherwise they would refer to a group that
                                           // no longer exists.
                                           return pair.left == token || pair.right == token;
                                       }),
                        pairs.end());
        }
    });
}

}  // namespace glyphmere

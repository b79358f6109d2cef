/*
 * Lists, renames, reweights, switches and duplicates the masters of the project. Renaming and
 * weight changes edit a copy and install it with setProject, which does not refuse an invalid
 * result, whereas switching and duplicating go through mutate, which does. The name and weight for
 * a new master are drafts held in the model until duplicateMaster uses them.
 */
#include <algorithm>
#include <cmath>

#include "letterform/design/VuveZirDesignSheetModel.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {
namespace {

VuveZirMaster* masterWithID(VuveZirProject& project, const std::string& id) {
    if (!project.masters) return nullptr;
    for (VuveZirMaster& master : *project.masters)
        if (master.id == id) return &master;
    return nullptr;
}

const VuveZirMaster* masterWithID(const VuveZirProject& project, const std::string& id) {
    // Casting const away is sound because the lookup writes nothing and its result is handed back
    // as const.
    return masterWithID(const_cast<VuveZirProject&>(project), id);
}

}  // namespace

double VuveZirDesignSheetModel::wholeWeight(double value) {
    // Keeps weights whole and within 1 to 1000: 400.5 becomes 401, 0 becomes 1 and 1200 becomes
    // 1000.
    return std::clamp(std::round(value), 1.0, 1000.0);
}

std::vector<VuveZirDesignSheetModel::MasterRow> VuveZirDesignSheetModel::masterRows() const {
    std::vector<MasterRow> rows;
    if (!project_.masters) return rows;
    for (const VuveZirMaster& master : *project_.masters) {
        MasterRow row{master.id, master.name, master.weight, project_.activeMasterID == master.id, 0};
        // Glyph edits go into the project's own table, so the active master is counted there; its
        // stored table can lag behind until it is captured.
        if (row.active) {
            row.drawnCount = project_.completedCount();
        } else {
            for (const auto& [character, glyph] : master.glyphs)
                if (glyph.hasArtwork()) ++row.drawnCount;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string VuveZirDesignSheetModel::masterName(const std::string& id) const {
    const VuveZirMaster* master = masterWithID(project_, id);
    return master ? master->name : std::string();
}

std::string VuveZirDesignSheetModel::activeMasterNote(const std::string& edited) const {
    // Also ensures that activeMasterID holds a value before it is dereferenced below.
    if (!hasMasters() || !project_.activeMasterID) return "";
    return edited + " here belong to the active master, \u201C" + masterName(*project_.activeMasterID) +
           "\u201D. Make another master active in Masters to edit its own.";
}

void VuveZirDesignSheetModel::renameMaster(const std::string& id, const std::string& text) {
    VuveZirProject copy = project_;
    VuveZirMaster* master = masterWithID(copy, id);
    if (master == nullptr) return;
    // Shortened before the comparison, so typing past the limit leaves the name equal and causes
    // no new revision.
    const std::string name = VuveZirText::prefix(text, masterNameLimit);
    if (master->name == name) return;
    master->name = name;
    setProject(std::move(copy));
    // setProject updates validity and caches but does not notify, so the emit has to follow it.
    emit();
}

VuveZirNumberBinding VuveZirDesignSheetModel::masterWeightBinding(const std::string& id) {
    return {[this, id] {
                const VuveZirMaster* master = masterWithID(project_, id);
                return master ? master->weight : 400.0;
            },
            [this, id](double value) {
                // Rounding and clamping would let NaN through and turn infinity into 1000, so
                // neither may reach wholeWeight.
                if (!std::isfinite(value)) return;
                VuveZirProject copy = project_;
                VuveZirMaster* master = masterWithID(copy, id);
                if (master == nullptr) return;
                const double weight = wholeWeight(value);
                // Compared after rounding: entering 400.3 for a master at 400 changes nothing.
                if (master->weight == weight) return;
                master->weight = weight;
                setProject(std::move(copy));
                emit();
            }};
}

void VuveZirDesignSheetModel::switchMaster(const std::string& id) {
    mutate([&](VuveZirProject& copy) { copy.switchMaster(id); });
}

void VuveZirDesignSheetModel::setNewMasterName(std::string name) {
    if (name == masterName_) return;
    masterName_ = std::move(name);
    emit();
}

void VuveZirDesignSheetModel::setNewMasterWeight(double weight) {
    if (weight == masterWeight_) return;
    masterWeight_ = weight;
    emit();
}

bool VuveZirDesignSheetModel::canDuplicateMaster() const {
    // A project without a master list counts as having none, so the limit does not stop the first
    // one.
    const std::size_t count = project_.masters ? project_.masters->size() : 0;
    return count < masterLimit && !VuveZirText::isBlank(masterName_);
}

void VuveZirDesignSheetModel::duplicateMaster() {
    const std::string trimmed = VuveZirText::trimmed(masterName_);
    if (trimmed.empty()) return;
    // Trimmed before it is shortened, so leading spaces do not use up the allowed length.
    const std::string name = VuveZirText::prefix(trimmed, masterNameLimit);
    const double weight = wholeWeight(masterWeight_);
    mutate([&](VuveZirProject& copy) { copy.addMaster(name, weight); });
}

}  // namespace glyphmere

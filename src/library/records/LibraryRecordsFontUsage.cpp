// How often and when each face was applied.
#include <limits>
#include <set>

#include "library/records/LibraryRecords.hpp"

namespace glyphmere {

bool LibraryRecords::recordFontUses(const std::set<std::string>& installed, Date date) {
    if (installed.empty()) return false;
    return updateSaved([&](SavedLibrary& saved) {
        // The history is optional in the record and is created by the first use recorded.
        if (!saved.fontUsage) saved.fontUsage.emplace();
        for (const std::string& name : installed) {
            // A new face starts at 0 and is counted just below, so its first use is stored as 1; a
            // face already present keeps its record.
            auto [entry, added] = saved.fontUsage->try_emplace(name, FontUsageRecord{date, 0});
            FontUsageRecord& record = entry->second;
            // A negative stored count restarts at 1, and a count at the largest 64-bit value stays
            // there instead of overflowing.
            if (record.applicationCount < 0)
                record.applicationCount = 1;
            else if (record.applicationCount < std::numeric_limits<std::int64_t>::max())
                ++record.applicationCount;
            // An older date still counts as a use but does not move the last use backwards.
            if (!added && date > record.lastAppliedAt) record.lastAppliedAt = date;
        }
    });
}

std::optional<FontUsageRecord> LibraryRecords::fontUsage(const std::string& postScriptName) const {
    if (!saved_.fontUsage) return std::nullopt;
    const auto found = saved_.fontUsage->find(postScriptName);
    if (found == saved_.fontUsage->end()) return std::nullopt;
    return found->second;
}

const std::map<std::string, FontUsageRecord>& LibraryRecords::fontUsage() const {
    // A static empty map, so the returned reference stays valid when no history is stored.
    static const std::map<std::string, FontUsageRecord> none;
    return saved_.fontUsage ? *saved_.fontUsage : none;
}

}  // namespace glyphmere

/*
 * Compares two typeboards as JSON trees, matching ids by where they stand instead of by value.
 * sameButIdentities serializes both boards; Pairing then gathers the "id" values of each tree,
 * walks the two in step and records which id answers to which. Objects that use ids as keys can't
 * be matched until those ids are paired, so they wait in a queue that same works off in rounds. A
 * single mismatch ends in nullopt.
 */
#include "spaces/document/TypeBoardLikeness.hpp"

#include <set>
#include <utility>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere {
namespace {

// Must run on both trees before the first comparison, because pair tells an id from plain text by
// looking in these sets.
void collectIds(const Json& json, std::set<std::string>& ids) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "id" && it->is_string()) ids.insert(it->get<std::string>());
            collectIds(*it, ids);
        }
    } else if (json.is_array()) {
        for (const Json& element : json) collectIds(element, ids);
    }
}

class Pairing {
public:
    Pairing(const Json& from, const Json& to) {
        collectIds(from, fromIds_);
        collectIds(to, toIds_);
    }

    bool same(const Json& a, const Json& b) {
        if (!compare(a, b)) return false;
        // An object keyed by ids is compared once its keys are paired through the "id" fields.
        while (!keyed_.empty()) {
            std::vector<std::pair<const Json*, const Json*>> waiting;
            bool progress = false;
            // Taking the whole queue leaves keyed_ empty, so compare can append nested id-keyed
            // objects during this loop without disturbing it.
            for (const auto& [from, to] : std::exchange(keyed_, {})) {
                if (!keysPaired(*from)) {
                    waiting.emplace_back(from, to);
                    continue;
                }
                progress = true;
                for (auto it = from->begin(); it != from->end(); ++it) {
                    if (!fromIds_.contains(it.key())) continue;
                    const auto found = to->find(forward_.at(it.key()));
                    if (found == to->end() || !compare(*it, *found)) return false;
                }
            }
            // A round in which no object was ready adds no pairs, so the next would end the same
            // way and the loop would never finish.
            if (!progress) return false;
            keyed_.insert(keyed_.end(), waiting.begin(), waiting.end());
        }
        return true;
    }

    std::map<std::string, std::string> pairs() && { return std::move(forward_); }

private:
    bool pair(const std::string& a, const std::string& b) {
        const bool idA = fromIds_.contains(a), idB = toIds_.contains(b);
        if (!idA && !idB) return a == b;
        if (idA != idB) return false;
        const auto f = forward_.find(a);
        const auto r = backward_.find(b);
        // With A already paired to X, A against Y fails and so does B against X; A against X
        // passes again.
        if (f != forward_.end() || r != backward_.end())
            return f != forward_.end() && r != backward_.end() && f->second == b && r->second == a;
        forward_.emplace(a, b);
        backward_.emplace(b, a);
        return true;
    }

    bool keysPaired(const Json& object) const {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (fromIds_.contains(it.key()) && !forward_.contains(it.key())) return false;
        return true;
    }

    bool compare(const Json& a, const Json& b) {
        if (a.type() != b.type()) return false;
        if (a.is_string()) return pair(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
        if (a.is_array()) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!compare(a[i], b[i])) return false;
            return true;
        }
        if (a.is_object()) {
            if (a.size() != b.size()) return false;
            bool keyedById = false;
            for (auto it = a.begin(); it != a.end(); ++it) {
                // The key may have another value in b, so this entry is left for same to look up
                // through forward_.
                if (fromIds_.contains(it.key())) {
                    keyedById = true;
                    continue;
                }
                const auto found = b.find(it.key());
                if (found == b.end() || !compare(*it, *found)) return false;
            }
            if (keyedById) keyed_.emplace_back(&a, &b);
            return true;
        }
        return a == b;
    }

    std::set<std::string> fromIds_, toIds_;
    std::map<std::string, std::string> forward_, backward_;
    // Points into the two trees given to the constructor, which must outlive the pairing and stay
    // unchanged.
    std::vector<std::pair<const Json*, const Json*>> keyed_;
};

}  // namespace

std::optional<std::map<std::string, std::string>> sameButIdentities(const TypeBoard& from,
                                                                    const TypeBoard& to) {
    Json a = from, b = to;
    // Just the board's own name is dropped; canvas names stay in the trees and must match.
    a.erase("name");
    b.erase("name");
    Pairing pairing(a, b);
    if (!pairing.same(a, b)) return std::nullopt;
    return std::move(pairing).pairs();
}

}  // namespace glyphmere

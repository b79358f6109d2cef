#include "library/inspector/FeatureSettings.hpp"

#include <memory>

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include "platform/Font.hpp"
#include "platform/FontFile.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::FeatureSettings {

const std::vector<std::pair<std::string, int>>& choices() {
    static const std::vector<std::pair<std::string, int>> list = [] {
        std::vector<std::pair<std::string, int>> values = {{"Default", -1}, {"Off", 0}, {"On", 1}};
        for (int n = 2; n <= 9; ++n) values.emplace_back("Alternate " + std::to_string(n), n);
        return values;
    }();
    return list;
}

std::vector<std::string> listed(const std::vector<std::string>& tags, const std::string& query) {
    if (query.empty()) return tags;
    const std::string needle = lowerCased(query);
    std::vector<std::string> result;
    for (const std::string& tag : tags) {
        if (lowerCased(tag).find(needle) != std::string::npos ||
            lowerCased(OpenType::label(tag)).find(needle) != std::string::npos)
            result.push_back(tag);
    }
    return result;
}

int value(const Settings& settings, const std::string& tag) {
    auto found = settings.find(tag);
    return found == settings.end() ? -1 : static_cast<int>(found->second);
}

Settings withValue(Settings settings, const std::string& tag, int value) {
    if (value < 0)
        settings.erase(tag);
    else
        settings[tag] = value;
    return settings;
}

namespace {

std::string nameText(hb_face_t* face, hb_ot_name_id_t id) {
    if (id == HB_OT_NAME_ID_INVALID) return {};
    unsigned length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    if (length == 0) return {};
    std::string text(length + 1, '\0');
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    text.resize(size);
    return text;
}

}  // namespace

std::string metadata(const Font& font) {
    return metadata(font.file());
}

std::string metadata(const FontFile& file) {
    if (file.path.empty()) return {};
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(file.path.c_str()), hb_blob_destroy);
    if (!blob) return {};
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(
        hb_face_create(blob.get(), static_cast<unsigned>(file.faceIndex())), hb_face_destroy);
    const unsigned count = hb_aat_layout_get_feature_types(face.get(), 0, nullptr, nullptr);
    std::vector<hb_aat_layout_feature_type_t> types(count);
    unsigned read = count;
    hb_aat_layout_get_feature_types(face.get(), 0, &read, types.data());
    std::string text;
    for (unsigned i = 0; i < read; ++i) {
        std::string name = nameText(face.get(), hb_aat_layout_feature_type_get_name_id(face.get(), types[i]));
        if (name.empty()) name = "Feature";
        const unsigned selectorCount =
            hb_aat_layout_feature_type_get_selector_infos(face.get(), types[i], 0, nullptr, nullptr, nullptr);
        std::vector<hb_aat_layout_feature_selector_info_t> selectors(selectorCount);
        unsigned selectorsRead = selectorCount;
        hb_aat_layout_feature_type_get_selector_infos(face.get(), types[i], 0, &selectorsRead,
                                                      selectors.data(), nullptr);
        std::string line = name + ": ";
        bool first = true;
        for (unsigned s = 0; s < selectorsRead; ++s) {
            const std::string selector = nameText(face.get(), selectors[s].name_id);
            if (selector.empty()) continue;
            line += (first ? "" : ", ") + selector;
            first = false;
        }
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

}  // namespace glyphmere::FeatureSettings

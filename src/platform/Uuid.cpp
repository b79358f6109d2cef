#include "platform/Uuid.hpp"

#include <cctype>

#include <glib.h>

namespace glyphmere {

std::string makeUuid() {
    gchar* text = g_uuid_string_random();
    std::string uuid(text);
    g_free(text);
    for (char& c : uuid) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return uuid;
}

bool isUuid(const std::string& text) {
    return g_uuid_string_is_valid(text.c_str());
}

}  // namespace glyphmere

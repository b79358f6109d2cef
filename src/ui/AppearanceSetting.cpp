#include "ui/AppearanceSetting.hpp"

#include <string>

#include "platform/Defaults.hpp"

namespace glyphmere {

AppearanceSetting appearanceSetting(const Defaults& defaults) {
    const std::string value = defaults.stringValue("appearance", "Dark");
    if (value == "System") return AppearanceSetting::system;
    if (value == "Dark") return AppearanceSetting::dark;
    return AppearanceSetting::light;
}

bool accentIsDark(const Defaults& defaults, bool systemDark) {
    switch (appearanceSetting(defaults)) {
        case AppearanceSetting::dark:
            return true;
        case AppearanceSetting::system:
            return systemDark;
        case AppearanceSetting::light:
            return false;
    }
    return false;
}

}  // namespace glyphmere

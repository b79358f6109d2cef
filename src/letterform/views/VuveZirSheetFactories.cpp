/*
 * Keeps one set of sheet slots, created on first use.
 */
#include "letterform/views/VuveZirSheetFactories.hpp"

namespace glyphmere {

VuveZirSheetFactories& VuveZirSheetFactories::shared() {
    static VuveZirSheetFactories factories;
    return factories;
}

}  // namespace glyphmere

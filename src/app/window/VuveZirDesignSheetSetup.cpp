/*
 * Supplies the design sheet with number fields made from the studio inspector's control, and
 * installs that sheet only while the shared factory slot is empty.
 */
#include "app/window/VuveZirDesignSheetSetup.hpp"

#include "letterform/views/VuveZirSheetFactories.hpp"
#include "spaces/inspector/StudioTypeNumber.hpp"
#include "spaces/views/StudioInspectorControls.hpp"

namespace glyphmere {

VuveZirDesignView::Environment vuveZirDesignEnvironment() {
    VuveZirDesignView::Environment environment;
    environment.numberField = [](const VuveZirNumberFieldSpec& spec) {
        StudioTypeNumber number(spec.title, spec.icon, StudioBinding<double>{spec.value.get, spec.value.set},
                                spec.lower, spec.upper, spec.unit, spec.step);
        auto* control = Gtk::make_managed<StudioTypeNumberControl>(std::move(number));
        // The control is a managed widget, so the container it is put in owns it; the refresh
        // closure holds a bare pointer and must not run after that.
        return VuveZirDesignView::NumberField{control, [control] { control->refresh(); }};
    };
    return environment;
}

void installVuveZirDesignSheet() {
    if (!VuveZirSheetFactories::shared().design) VuveZirDesignView::install(vuveZirDesignEnvironment());
}

}  // namespace glyphmere

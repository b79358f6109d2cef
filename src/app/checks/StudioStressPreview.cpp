/*
 * Builds the preview that the long-text stress entry drives, as three callables. Text set through
 * one is what the next layout call measures, while the card width rule works from its arguments
 * alone.
 */
#include "app/checks/StudioStressPreview.hpp"

#include <memory>

#include "library/preview/BaselineTextView.hpp"
#include "library/preview/PreviewLayout.hpp"
#include "platform/Error.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {

StudioChecks::StressPreview studioStressPreview() {
    // Both lambdas below share ownership of this view, so it outlives the function for as long as
    // a copy of either remains.
    auto view = std::make_shared<BaselineTextView>();
    auto font = OpenType::font("Helvetica", 26);
    if (!font) throw StudioChecks::directFailure("The preview font Helvetica is not available.");
    view->setFont(font);
    view->setWraps(true);
    view->setMaximumLines(3);
    StudioChecks::StressPreview preview;
    preview.setText = [view](const std::string& text) { view->setText(text); };
    preview.layout = [view](double width) {
        const BaselineTextView::Lines& lines = view->layout(width);
        return StudioChecks::StressPreviewLines{lines.lines.size(), lines.truncated, lines.height};
    };
    preview.cardWidth = [](const std::string& text, double size, double available) {
        return PreviewLayout::cardWidth(text, size, available);
    };
    return preview;
}

void runStudioStress() {
    StudioChecks::stress(studioStressPreview());
}

}  // namespace glyphmere

/*
 * Builds a plan from top to bottom: section opens a section, text and shape add elements to it,
 * and close stamps them with its ID and records its frame. Y is the running position that text
 * moves down, and firstElement_ marks where the open section's elements begin. The last section
 * needs a close of its own, since section closes only the one before.
 */
#include "spaces/canvas/CanvasLayoutContext.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {

CanvasLayoutContext::CanvasLayoutContext(const TypeDirection& direction_, CanvasPlan& plan_)
    : direction(direction_), plan(plan_) {
    // The margin depends on the clamped width: 200 becomes 320 with margins of 24 and a column of
    // 272, while 1000 has margins of 56 and a column of 888.
    W = std::clamp(direction.width, 320.0, 1600.0);
    M = W < 500 ? 24 : 56;
    C = W - 2 * M;
    Y = M;
    top_ = M;
    ink = plan.ink;
    accent = Color::fromHex(direction.accent);
}

void CanvasLayoutContext::close() {
    // An empty ID means that no section is open, so a second close does nothing.
    if (currentID_.empty()) return;
    for (std::size_t i = firstElement_; i < plan.elements.size(); ++i)
        plan.elements[i].sectionID = currentID_;
    plan.sections.push_back({currentID_, currentTitle_, {0, top_, W, std::max(Y - top_, 24.0)}});
    currentID_.clear();
}

void CanvasLayoutContext::section(const std::string& id, const std::string& title) {
    close();
    currentID_ = std::string(rawName(direction.canvas)) + ":" + id;
    currentTitle_ = title;
    top_ = Y;
    firstElement_ = plan.elements.size();
    // Numbering restarts per section, which is safe for the text IDs because they begin with the
    // section's ID.
    counters_.clear();
}

bool CanvasLayoutContext::hasEdit(const std::string& textID) const {
    return (direction.textOverrides && direction.textOverrides->count(textID)) ||
           (direction.textPositions && direction.textPositions->count(textID));
}

std::string CanvasLayoutContext::templateDefault(TypeRole role, const std::string& templateText) const {
    TypeStyle style = direction.style(role);
    // A style text that still equals the role's sample counts as unedited and gives way to the
    // template.
    return style.text == sample(role) ? templateText : style.text;
}

double CanvasLayoutContext::text(TypeRole role, const std::optional<std::string>& given,
                                 std::optional<double> x, std::optional<double> y,
                                 std::optional<double> width, std::optional<Color> color,
                                 std::optional<TextAlignmentOption> alignment) {
    // The number is part of the text ID under which overrides are stored, so the order of calls
    // for a role matters: adding one in the middle gives the later texts new IDs. The first text
    // of a role gets 0.
    int n = counters_[role]++;
    std::string textID = currentID_ + "|" + rawName(role) + "|" + std::to_string(n);
    TypeStyle style = direction.style(role);
    if (direction.textOverrides) {
        // A stored override wins over the given text, and that over the style's own.
        if (auto it = direction.textOverrides->find(textID); it != direction.textOverrides->end()) {
            style.text = it->second;
        } else if (given) {
            style.text = *given;
        }
    } else if (given) {
        style.text = *given;
    }
    if (alignment) style.alignment = alignment;
    AttributedText attributed = style.attributed(std::nullopt, color.value_or(ink));
    double w = std::max(width.value_or(C), 1.0);
    double left = x.value_or(M);
    double top = y.value_or(Y);
    double h = std::ceil(attributed.boundingHeight(w)) + 4;

    CanvasElement element;
    element.rect = {left, top, w, h};
    element.text = std::move(attributed);
    element.style = std::move(style);
    element.role = role;
    element.textID = std::move(textID);
    plan.elements.push_back(std::move(element));
    // Only a text without a y of its own moves the running position. A measured height of 20.3
    // becomes 21 + 4 = 25, and Y advances by 43.
    if (!y) Y += h + 18;
    return h;
}

void CanvasLayoutContext::shape(CanvasRect rect, std::optional<Color> fill, double radius,
                                std::optional<Color> stroke, double strokeWidth,
                                std::optional<std::size_t> at) {
    CanvasElement element;
    element.rect = rect;
    element.color = fill;
    element.radius = radius;
    element.strokeColor = stroke;
    element.strokeWidth = strokeWidth;
    // Inserting earlier in the list draws the shape behind what follows. The index should not be
    // below firstElement_, which stays as it is; one past the end appends.
    if (at && *at <= plan.elements.size()) {
        plan.elements.insert(plan.elements.begin() + static_cast<std::ptrdiff_t>(*at), std::move(element));
    } else {
        plan.elements.push_back(std::move(element));
    }
}

void CanvasLayoutContext::button(CanvasRect rect, std::optional<Color> fill, double radius,
                                 std::optional<Color> stroke, double strokeWidth) {
    // The label has to be the last element added before this call. The shape goes in just before
    // it, so the label is drawn on top.
    plan.elements.back().textKind = CanvasTextKind::buttonLabel;
    shape(rect, fill, radius, stroke, strokeWidth, plan.elements.size() - 1);
}

}  // namespace glyphmere

#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// The state of laying out one native template: width, margin, content width, colours,
// the cursor and the open section, with the two operations every template uses.
class CanvasLayoutContext {
public:
    CanvasLayoutContext(const TypeDirection& direction, CanvasPlan& plan);

    const TypeDirection& direction;
    CanvasPlan& plan;
    double W;  // layout width
    double M;  // margin
    double C;  // content width
    double Y;  // cursor
    Color ink;
    Color accent;

    // Closes the open section and opens "<kind>:<id>" at the cursor.
    void section(const std::string& id, const std::string& title);
    // Closes the open section, if any.
    void close();
    // Places a text of a role and returns its height; without y it flows at the cursor.
    double text(TypeRole role, const std::optional<std::string>& text = std::nullopt,
                std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<double> width = std::nullopt, std::optional<Color> color = std::nullopt,
                std::optional<TextAlignmentOption> alignment = std::nullopt);
    // Appends a shape; inserts it at `at` when given.
    void shape(CanvasRect rect, std::optional<Color> fill, double radius = 0,
               std::optional<Color> stroke = std::nullopt, double strokeWidth = 0,
               std::optional<std::size_t> at = std::nullopt);
    // Marks the last placed text as a button label and inserts its button just before it.
    void button(CanvasRect rect, std::optional<Color> fill, double radius,
                std::optional<Color> stroke = std::nullopt, double strokeWidth = 0);
    std::size_t count() const { return plan.elements.size(); }

    // The template's text when the role style's text is still the role sample.
    std::string templateDefault(TypeRole role, const std::string& templateText) const;
    bool hasEdit(const std::string& textID) const;
    Color inkAlpha(double alpha) const { return withAlpha(ink, alpha); }
    Color accentAlpha(double alpha) const { return withAlpha(accent, alpha); }
    static Color withAlpha(Color color, double alpha) {
        color.alpha = alpha;
        return color;
    }

private:
    std::string currentID_;
    std::string currentTitle_;
    double top_;
    std::size_t firstElement_ = 0;
    std::map<TypeRole, int> counters_;
};

// The templates of the native kinds.
namespace CanvasTemplates {
void website(CanvasLayoutContext& context);
void product(CanvasLayoutContext& context);
void editorial(CanvasLayoutContext& context);
void poster(CanvasLayoutContext& context);
void specimen(CanvasLayoutContext& context);
void custom(CanvasLayoutContext& context);
// The ink when it reads on the background, else black or white.
Color readableTextColor(const Color& background, const Color& ink);
}  // namespace CanvasTemplates

// The canvas of the imported kind: its layers one to one, then the finishing steps.
namespace ImportedLayoutPlan {
void layOut(const TypeDirection& direction, CanvasPlan& plan);
}

}  // namespace glyphmere

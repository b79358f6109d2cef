/*
 * Takes one shape layer with a stroke through saving, validation, canvas scaling, Figma export and
 * re-import, and Adobe script export, and checks after each step that the stroke survives or is
 * refused. strokeGroup fills a single StrokeValues as it goes and calls rows.check with a row
 * number once the fields that row reads are set; the predicates in strokeRows see nothing but that
 * struct. Steps build on one another: the stroked layer goes into the outlined canvas, and that
 * canvas feeds the plan, the payload, the re-import and the script. The last two checks use
 * altered copies of Direction B instead.
 */
#include "spaces/checks/StudioChecksStrokes.hpp"

#include <cmath>
#include <limits>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksArtwork.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

bool near(double value, double target) {
    // The bound is strict, and a NaN difference compares false, so NaN is near nothing.
    return std::fabs(value - target) < 0.001;
}

bool layoutOfLayerIsValid(const ImportedLayer& layer) {
    // The verdict covers the whole layout, so a false points at the stroke only if the layer is
    // valid otherwise. Check 720 establishes that for values.stroked before 723 and 726 each spoil
    // one field.
    return ImportedLayout{100, 100, {layer}}.isValid();
}

// The first object of a list member of an object; missing or mistyped stops the run.
const Json& firstObjectOf(const Json& object, const char* key) {
    // Each test guards the next: find is dereferenced only once the key is known to exist, and [0]
    // is read only on a non-empty array.
    if (!object.is_object() || !object.contains(key) || !(*object.find(key)).is_array() ||
        (*object.find(key)).empty() || !(*object.find(key))[0].is_object()) {
        throw directFailure(std::string("The Figma payload has no first object in \"") + key + "\".");
    }
    // The reference points into the argument, so the payload must outlive it.
    return (*object.find(key))[0];
}

bool figmaElementCarriesStroke(const Json& element) {
    if (!element.is_object()) return false;
    auto width = element.find("strokeWidth");
    // Exact comparison is fine here: 5 doubled is 10 without rounding.
    if (width == element.end() || !width->is_number() || width->get<double>() != 10) return false;
    auto stroke = element.find("stroke");
    if (stroke == element.end() || !stroke->is_object()) return false;
    // With each component known to be a number, the get<double> on "a" below cannot fail on its
    // type. An empty stroke object passes this loop but is refused for lacking "a".
    for (const auto& [key, component] : stroke->items())
        if (!component.is_number()) return false;
    auto alpha = stroke->find("a");
    return alpha != stroke->end() && near(alpha->get<double>(), 0.75);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

const Rows<StrokeValues>& strokeRows() {
    using V = StrokeValues;
    static const Rows<V> rows(
        "shape strokes",
        {
            {720, "Shape stroke color, opacity, and width must persist",
             [](const V& v) { return v.decodedStroked == v.stroked && v.strokedLayoutValid; }},
            {723, "Invalid persisted stroke widths must be rejected",
             [](const V& v) { return !v.infiniteWidthLayoutValid; }},
            {726, "Invalid persisted stroke colors must be rejected",
             [](const V& v) { return !v.badColourLayoutValid; }},
            {733, "Canvas scaling must keep imported stroke widths inside the Figma and Adobe export limit",
             [](const V& v) { return v.wideStrokeMaximumScale == 2.0; }},
            {737, "Canvas resize must scale stroke width while retaining its color and opacity",
             [](const V& v) {
                 // The hex text covers only red, green and blue, so the alpha is compared
                 // separately.
                 return v.drawnStrokeWidth == 10 && v.drawnStrokeColor &&
                        v.drawnStrokeColor->rgbHex() == "32547A" && near(v.drawnStrokeColor->alpha, 0.75);
             }},
            {743, "Figma export must retain rendered stroke width and opacity",
             [](const V& v) { return figmaElementCarriesStroke(v.figmaElement); }},
            {747, "Figma round-trip must preserve editable shape strokes",
             [](const V& v) {
                 // The re-imported layer is expected at 10, the drawn width, and not at the 5 of
                 // the source layer.
                 return v.reimportedLayout && !v.reimportedLayout->layers.empty() &&
                        v.reimportedLayout->layers[0].strokeWidth == 10.0 &&
                        v.reimportedLayout->layers[0].strokeColor == "32547A";
             }},
            {751, "Adobe export must create a native stroke at the rendered width",
             [](const V& v) {
                 // The script is searched as text, not run. It must hold both the data and the
                 // statement that applies it, and the match depends on there being no space after
                 // the colon.
                 return contains(v.builderScript, "\"strokeWidth\":10") &&
                        contains(v.builderScript, "shape.strokeColor = rgbColor(item.stroke)");
             }},
            {754, assertionFailed, [](const V& v) { return !v.negativeWidthValid; }},
            {756, assertionFailed, [](const V& v) { return !v.negativeLeadingValid; }},
        });
    return rows;
}

void strokeGroup(Run& run) {
    const Rows<StrokeValues>& rows = strokeRows();
    // Each default makes its row fail, for example infiniteWidthLayoutValid starts as true, so a
    // row checked before its field is set cannot pass by accident.
    StrokeValues values;
    CarriedFixtures& carried = run.carried();
    const ImportedLayer& shape = required(carried.shapeLayer, "Shape layer");
    const TypeDirection& directionB = required(carried.directionB, "Direction B");

    // Changes are made on copies, which leaves the carried layer as it was for other groups.
    values.stroked = shape;
    values.stroked.strokeColor = "32547A";
    values.stroked.strokeOpacity = 0.75;
    values.stroked.strokeWidth = 5;
    values.decodedStroked = jsonRoundTrip(values.stroked);
    values.strokedLayoutValid = layoutOfLayerIsValid(values.stroked);
    rows.check(720, values);

    ImportedLayer infinite = values.stroked;
    infinite.strokeWidth = std::numeric_limits<double>::infinity();
    values.infiniteWidthLayoutValid = layoutOfLayerIsValid(infinite);
    rows.check(723, values);
    ImportedLayer badColour = values.stroked;
    badColour.strokeColor = "not-a-color";
    values.badColourLayoutValid = layoutOfLayerIsValid(badColour);
    rows.check(726, values);

    TypeDirection outlined = TypeDirection::make("Outlined", {}, {});
    outlined.canvas = CanvasKind::imported;
    // The canvas is as wide as the imported layout, so canvasScale alone sets the expected stroke:
    // 5 times 2 gives 10.
    outlined.width = 100;
    outlined.importedLayout = ImportedLayout{100, 100, {values.stroked}};
    TypeDirection wide = outlined;
    // Check 733 expects a maximum scale of 2.0, at which this stroke is 500 times 2 = 1000 wide.
    // The change is made on a copy because outlined must keep its width of 5 for the checks below.
    wide.importedLayout->layers[0].strokeWidth = 500;
    values.wideStrokeMaximumScale = wide.maximumCanvasScale();
    rows.check(733, values);

    outlined.canvasScale = 2;
    CanvasPlan plan(outlined);
    // front() on an empty vector is undefined, so an empty plan stops the run first.
    if (plan.elements.empty()) throw directFailure("The \"Outlined\" canvas was laid out without elements.");
    values.drawnStrokeWidth = plan.elements.front().strokeWidth;
    values.drawnStrokeColor = plan.elements.front().strokeColor;
    rows.check(737, values);

    TypeBoard board;
    board.directions = {outlined};
    Json payload = FigmaLayoutExporter::payload(board);
    values.figmaElement = firstObjectOf(firstObjectOf(payload, "frames"), "elements");
    rows.check(743, values);

    // The payload goes through text, so the round trip covers serialising and parsing as well as
    // the mapping of fields.
    TypeBoard reimported = FigmaLayoutImporter::board(FigmaLayoutExporter::payload(board).dump(), {});
    // Without directions the layout stays empty and check 747 reports the failure.
    if (!reimported.directions.empty())
        values.reimportedLayout = reimported.directions.front().importedLayout;
    rows.check(747, values);

    values.builderScript =
        AdobeTypeSystemExporter::script({outlined}, "Outlined", AdobeTypeSystemTarget::illustrator);
    rows.check(751, values);

    TypeDirection negativeWidth = directionB;
    negativeWidth.width = -1;
    values.negativeWidthValid = negativeWidth.isValid();
    rows.check(754, values);
    TypeDirection negativeLeading = directionB;
    // Styles are keyed by the role's raw name. Using find avoids inserting an empty style when
    // "Body" is absent.
    auto body = negativeLeading.styles.find(rawName(TypeRole::body));
    if (body == negativeLeading.styles.end()) throw directFailure("Direction B has no \"Body\" style.");
    body->second.lineHeight = -4;
    values.negativeLeadingValid = negativeLeading.isValid();
    rows.check(756, values);
}

}  // namespace glyphmere::StudioChecks

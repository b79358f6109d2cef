/*
 * Builds a plan for every canvas kind at each of its widths and checks what the plan contains,
 * then moves, hides and shows sections of the same canvas and checks the new plans.
 * templateSweepGroup fills one TemplateSweepValues per layout and runs each check by number as
 * soon as the fields it reads are filled; the conditions and messages sit apart in
 * templateSweepRows. recordContent and contentChecks both switch on the kind and have to agree,
 * because a check can only judge what was recorded for that kind. The count of swept canvases and
 * the signatures at width 960 leave through the run.
 */
#include "spaces/checks/StudioChecksTemplateSweep.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTemplateGeometry.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

namespace {

std::string widthText(const TemplateSweepValues& v) {
    return std::to_string(wholeWidth(v.width)) + " px";
}

// Writes x, y, width and height in that order, and "nil" when no frame was recorded, so a message
// can be built either way.
std::string frameText(const std::optional<CanvasRect>& frame) {
    if (!frame) return "nil";
    return "(" + pointText(frame->x) + ", " + pointText(frame->y) + ", " + pointText(frame->width) + ", " +
           pointText(frame->height) + ")";
}

// Keeps plan order. The pointers lead into plan.elements, so they hold only while that plan lives;
// the callers here take a count or a y value from them at once.
std::vector<const CanvasElement*> elementsIn(const CanvasPlan& plan, std::string_view section,
                                             TypeRole role) {
    std::vector<const CanvasElement*> found;
    for (const CanvasElement& element : plan.elements)
        if (element.sectionID == section && element.role == role) found.push_back(&element);
    return found;
}

// Takes the result of a look-up directly, null included. A missing element and an element without
// text both give nothing, and the rows that read the result fail on nothing.
std::optional<std::string> textOf(const CanvasElement* element) {
    if (!element || !element->text) return std::nullopt;
    return element->text->string();
}

std::optional<CanvasProofing::Contrast> contrastOf(const CanvasElement* element, const CanvasPlan& plan) {
    if (!element) return std::nullopt;
    return CanvasProofing::contrast(*element, plan);
}

// Needs v.kind set beforehand and fills only that kind's fields; the others keep their defaults.
// metricTops is appended to, so a second call on the same values would leave six tops where check
// 1106 wants three.
void recordContent(TemplateSweepValues& v, const CanvasPlan& plan) {
    const Elements& elements = plan.elements;
    switch (v.kind) {
        case CanvasKind::website: {
            v.featureStories = elementsIn(plan, "Website:features", TypeRole::subheading).size();
            const CanvasElement* bag = elementWithTextID(elements, "Website:navigation|Caption|1");
            v.bagText = textOf(bag);
            v.bagRightAligned = bag && bag->style && bag->style->alignment == TextAlignmentOption::right;
            // The 0 for a missing bag cannot pass by chance: the smallest edge that check 1097
            // aims at is 320 - 24 = 296.
            v.bagMaxX = bag ? bag->rect.maxX() : 0;
            break;
        }
        case CanvasKind::product:
            v.saveActionText = textOf(elementWithTextID(elements, "Product UI:command|Caption|1"));
            for (const CanvasElement* metric : elementsIn(plan, "Product UI:metrics", TypeRole::heading))
                v.metricTops.push_back(metric->rect.y);
            break;
        case CanvasKind::editorial:
            v.articleBodies = elementsIn(plan, "Editorial:article", TypeRole::body).size();
            v.editorialDisplay =
                contrastOf(elementInSection(elements, "Editorial:image", TypeRole::display), plan);
            break;
        case CanvasKind::poster:
            v.posterTitle =
                contrastOf(elementInSection(elements, "Poster:poster-field", TypeRole::display), plan);
            v.programText = textOf(elementWithTextID(elements, "Poster:poster-field|Caption|0"));
            break;
        case CanvasKind::specimen:
            v.figuresText = textOf(elementWithTextID(elements, "Type system:Display|Caption|1"));
            break;
        case CanvasKind::custom:
        case CanvasKind::imported:
            break;
    }
}

// The content checks of each template kind, in order.
std::vector<int> contentChecks(CanvasKind kind) {
    // Each number needs a row in templateSweepRows whose condition reads fields that recordContent
    // fills for the same kind. A poster checked with 1094, for example, would fail on a
    // featureStories still at 0.
    switch (kind) {
        case CanvasKind::website:
            return {1094, 1097};
        case CanvasKind::product:
            return {1103, 1106};
        case CanvasKind::editorial:
            return {1111, 1114};
        case CanvasKind::poster:
            return {1120, 1122};
        case CanvasKind::specimen:
            return {1127};
        case CanvasKind::custom:
        case CanvasKind::imported:
            break;
    }
    return {};
}

// The bound is strict: 296.9 is within 296, 297 is not. A NaN value also gives false.
bool within(double value, double target) {
    return std::abs(value - target) < 1;
}

}  // namespace

const std::vector<SweepLayout>& templateSweepLayouts() {
    struct KindWidths {
        CanvasKind kind;
        bool templateKind;
        // The arrays behind these lists live only as long as the table, so the widths are copied
        // into the result before the lambda returns.
        std::initializer_list<double> widths;
    };
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The sweep follows this order: all widths of one kind, then the next kind.
    static const std::vector<SweepLayout> layouts = [] {
        const KindWidths table[] = {
            {CanvasKind::website, true, {320, 390, 768, 960, 1200}},
            {CanvasKind::product, true, {320, 390, 768, 960, 1200}},
            {CanvasKind::editorial, true, {320, 390, 768, 960, 1200}},
            {CanvasKind::poster, true, {320, 390, 768, 960, 1200}},
            {CanvasKind::specimen, true, {320, 390, 768, 960, 1200}},
            {CanvasKind::custom, false, {390, 768, 960, 1200}},
            {CanvasKind::imported, false, {390, 768, 960, 1200}},
        };
        std::vector<SweepLayout> all;
        for (const KindWidths& row : table)
            for (double width : row.widths) all.push_back({row.kind, width, row.templateKind});
        return all;
    }();
    return layouts;
}

const Rows<TemplateSweepValues>& templateSweepRows() {
    using V = TemplateSweepValues;
    // A row gives the check's number, its message, its condition and, where the text depends on
    // the values, a function for that part. Messages of the content rows end in "at " and leave
    // the width to widthText; 1088 and 1091 start with the kind's name, so their fixed part is
    // empty. Check 1088 compares widths exactly, while the height only has to be finite.
    static const Rows<V> rows(
        "template sweep",
        {
            {1088, "", [](const V& v) { return v.planWidth == v.width && std::isfinite(v.planHeight); },
             [](const V& v) {
                 return std::string(rawName(v.kind)) + " at " + widthText(v) + " expanded unexpectedly to " +
                        pointText(v.planWidth) + " px";
             }},
            {1091, "", [](const V& v) { return !v.clippedName; },
             [](const V& v) {
                 return std::string(rawName(v.kind)) + " at " + widthText(v) + " clipped " +
                        v.clippedName.value_or("unknown") + " at " + frameText(v.clippedFrame);
             }},
            {1094, "Website must retain all three feature stories at ",
             [](const V& v) { return v.featureStories == 3; }, widthText},
            {1097, "Website bag must align with the right content edge at ",
             [](const V& v) {
                 // The expected edge depends on the width: 390 - 24 = 366 below 500, and 768 - 56
                 // = 712 from 500 up. A missing bag already fails the text comparison, since an
                 // empty optional never equals a string.
                 return v.bagText == "Bag (0)" && v.bagRightAligned &&
                        within(v.bagMaxX, v.width - (v.width < 500 ? 24 : 56));
             },
             widthText},
            {1103, "Product UI quick capture needs a visible save action at ",
             [](const V& v) {
                 return v.saveActionText && v.saveActionText->find("SAVE") != std::string::npos;
             },
             widthText},
            {1106, "Product UI metrics must share a baseline at ",
             [](const V& v) {
                 // The count has to be tested first, because on an empty list minmax_element
                 // returns the end iterator, which must not be dereferenced.
                 if (v.metricTops.size() != 3) return false;
                 auto [low, high] = std::minmax_element(v.metricTops.begin(), v.metricTops.end());
                 // Compares the extremes, so small steps cannot add up: tops at 100, 100.6 and
                 // 101.2 fail, although neighbours differ by less than 1.
                 return *high - *low < 1;
             },
             widthText},
            {1111, "Editorial must render one continuous article body at ",
             [](const V& v) { return v.articleBodies == 1; }, widthText},
            {1114, "Editorial proof-sheet rules must clear the displayed letters at ",
             [](const V& v) { return v.editorialDisplay && !v.editorialDisplay->overlaid; }, widthText},
            {1120, "Poster display title needs readable large-text contrast at ",
             [](const V& v) { return v.posterTitle && v.posterTitle->minimum >= 3; }, widthText},
            {1122, "Poster must retain its event program at ",
             [](const V& v) {
                 // The two spaces after FRI are part of the search; the text with a single space
                 // would not match.
                 return v.programText && v.programText->find("FRI  LIVE SETS") != std::string::npos;
             },
             widthText},
            {1127, "Type system figures need a label at ",
             [](const V& v) { return v.figuresText == "FIGURES / 12"; }, widthText},
            {1134, assertionFailed,
             [](const V& v) {
                 // The former first section has to be last, and the move may neither add nor drop
                 // elements. If the moved plan had no sections, lastSectionAfterMove is empty and
                 // the check fails.
                 return v.lastSectionAfterMove == v.firstSection && v.elementsAfterMove == v.elements;
             }},
            {1135, "Reorder clipped content", [](const V& v) { return v.movedPlanInside; }},
            {1137, assertionFailed, [](const V& v) { return !v.hiddenSectionDrawn; }},
            {1139, assertionFailed, [](const V& v) { return v.elementsShownAgain == v.elements; }},
        });
    return rows;
}

void templateSweepGroup(Run& run) {
    const Rows<TemplateSweepValues>& rows = templateSweepRows();
    std::set<std::string> signatures;
    for (const SweepLayout& layout : templateSweepLayouts()) {
        // Fresh for each layout, so no clipped element, metric top or section id carries over from
        // the layout before.
        TemplateSweepValues values;
        values.kind = layout.kind;
        values.width = layout.width;
        TypeDirection canvas = TypeDirection::make("Canvas 1", {}, {});
        canvas.canvas = layout.kind;
        canvas.width = layout.width;
        // The plan is built from the canvas as it stands here. Later edits to the canvas are seen
        // only by building another plan, which is why the steps below make new ones.
        const CanvasPlan plan(canvas);
        ++run.sweptCanvases;
        // One width for all kinds keeps the signatures comparable. The set merges equal ones, so
        // five template kinds leave five entries only if no two share a signature.
        if (layout.templateKind && layout.width == 960) signatures.insert(templateGeometrySignature(plan));

        values.planWidth = plan.size.width;
        values.planHeight = plan.size.height;
        rows.check(1088, values);
        // Measures against the width that was asked for, not plan.size.width, so a plan that grew
        // sideways cannot hide an element beyond the edge.
        if (const CanvasElement* outside =
                firstElementOutsideCanvas(plan.elements, layout.width, plan.size.height)) {
            values.clippedName = elementName(*outside);
            values.clippedFrame = outside->rect;
        }
        rows.check(1091, values);

        if (layout.templateKind) {
            verifyTemplateTextGeometry(plan, layout.kind, layout.width);
            // Has to come before the loop below, whose conditions read the fields filled here.
            recordContent(values, plan);
            for (int number : contentChecks(layout.kind)) rows.check(number, values);
        }

        // A move needs two different sections. With none or one, checks 1134 to 1139 are skipped
        // for this layout.
        if (plan.sections.empty() || plan.sections.front().id == plan.sections.back().id) continue;
        // The count and the section ids are taken before the canvas changes; the later checks
        // compare against them.
        values.elements = plan.elements.size();
        values.firstSection = plan.sections.front().id;
        const std::string last = plan.sections.back().id;
        std::vector<std::string> visible;
        for (const CanvasSection& section : plan.sections) visible.push_back(section.id);
        // Moves the first section behind the last: A, B, C should become B, C, A.
        canvas.reorder(values.firstSection, last, false, visible);
        const CanvasPlan moved(canvas);
        if (!moved.sections.empty()) values.lastSectionAfterMove = moved.sections.back().id;
        values.elementsAfterMove = moved.elements.size();
        rows.check(1134, values);
        // Only the vertical extent is tested, from 0 to the moved plan's own height and without
        // tolerance.
        values.movedPlanInside = std::all_of(
            moved.elements.begin(), moved.elements.end(),
            [&](const CanvasElement& e) { return e.rect.y >= 0 && e.rect.maxY() <= moved.size.height; });
        rows.check(1135, values);

        // Hides the section that was last before the move, on the canvas that is still in its
        // moved order: with B, C, A that is C, now in the middle.
        canvas.hiddenSections = std::set<std::string>{last};
        const CanvasPlan hidden(canvas);
        values.hiddenSectionDrawn = std::any_of(hidden.elements.begin(), hidden.elements.end(),
                                                [&](const CanvasElement& e) { return e.sectionID == last; });
        rows.check(1137, values);

        // Drops the whole hidden set, so the element count has to return to the one taken before
        // the move.
        canvas.hiddenSections.reset();
        values.elementsShownAgain = CanvasPlan(canvas).elements.size();
        rows.check(1139, values);
    }
    // Stored once after the loop, so the carried set is replaced as a whole and never holds part
    // of a sweep.
    run.carried().templateSignatures = std::move(signatures);
}

}  // namespace glyphmere::StudioChecks

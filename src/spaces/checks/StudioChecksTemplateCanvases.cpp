/*
 * Lays out canvases of the template kinds and checks what comes out: old saved positions and
 * texts, contrast, text IDs, PDF pages and a Figma payload. Both groups set fields of a values
 * struct and then call rows.check, often reusing the struct for the next role or kind.
 * legacyLayoutsGroup builds its own canvases. templateFormatsGroup needs the template signatures
 * and the saved client board in the carried fixtures beforehand, and leaves the parsed payload
 * there for later use.
 */
#include "spaces/checks/StudioChecksTemplateCanvases.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTemplateSweep.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

constexpr const char* savedNavigation = "My saved navigation and bag";

TypeDirection testCanvas(CanvasKind kind, double width = 960) {
    TypeDirection canvas = TypeDirection::make("Canvas 1", {}, {});
    canvas.canvas = kind;
    canvas.width = width;
    return canvas;
}

// Keeps each template kind once, in sweep order, even when the sweep lists it in several layouts.
// Check 1162 compares the number of signatures with this list's size, so a repeated kind would
// raise the target beyond reach.
std::vector<CanvasKind> templateKinds() {
    std::vector<CanvasKind> kinds;
    for (const SweepLayout& layout : templateSweepLayouts())
        if (layout.templateKind && std::find(kinds.begin(), kinds.end(), layout.kind) == kinds.end())
            kinds.push_back(layout.kind);
    return kinds;
}

std::string sampleID(TypeRole role) {
    const std::string name = rawName(role);
    // The final number is the index among elements of that role in the section. The section's
    // label is itself a caption and takes "|Caption|0", so the caption sample comes second with 1.
    // For a role named "Body" the sample is "Type system:Body|Body|0" and the label "Type
    // system:Body|Caption|0".
    return "Type system:" + name + "|" + name + "|" + (role == TypeRole::caption ? "1" : "0");
}

std::string labelID(TypeRole role) {
    return "Type system:" + std::string(rawName(role)) + "|Caption|0";
}

}  // namespace

const Rows<LegacyLayoutValues>& legacyLayoutRows() {
    using V = LegacyLayoutValues;
    static const Rows<V> rows(
        "legacy layouts",
        {
            {1147, "A saved position for the legacy Editorial second body frame must keep that frame visible",
             [](const V& v) { return v.secondBodyX && std::abs(*v.secondBodyX - 120) < 1; }},
            {1152, "Older customized Website navigation must not gain a duplicate bag label",
             [](const V& v) { return v.navigation.size() == 1 && v.navigation[0] == savedNavigation; }},
            {1159, "Poster date and venue must remain readable when the accent matches the ink",
             [](const V& v) { return v.posterText && v.posterText->minimum >= 4.5; }},
        });
    return rows;
}

void legacyLayoutsGroup(Run&) {
    const Rows<LegacyLayoutValues>& rows = legacyLayoutRows();
    LegacyLayoutValues values;

    TypeDirection editorial = testCanvas(CanvasKind::editorial);
    // The trailing 1 addresses the second body frame of the article section. The row expects its x
    // within 1 of the saved 120; y is not checked.
    editorial.textPositions =
        std::map<std::string, CanvasTextPosition>{{"Editorial:article|Body|1", {120, 1500}}};
    const CanvasPlan editorialPlan(editorial);
    // If the plan has no such frame, secondBodyX stays empty and check 1147 fails.
    if (const CanvasElement* body = elementWithTextID(editorialPlan.elements, "Editorial:article|Body|1"))
        values.secondBodyX = body->rect.x;
    rows.check(1147, values);

    TypeDirection website = testCanvas(CanvasKind::website);
    website.textOverrides =
        std::map<std::string, std::string>{{"Website:navigation|Caption|0", savedNavigation}};
    const CanvasPlan websitePlan(website);
    for (const CanvasElement& element : websitePlan.elements) {
        // Captions without text are recorded too, as empty entries, so an additional caption of
        // either sort makes the list longer than one and fails check 1152.
        if (element.sectionID != "Website:navigation" || element.role != TypeRole::caption) continue;
        values.navigation.push_back(element.text ? std::optional(element.text->string()) : std::nullopt);
    }
    rows.check(1152, values);

    TypeDirection poster = testCanvas(CanvasKind::poster);
    // With both colours equal, text in one of them on a field of the other would be invisible. The
    // row asks for at least 4.5, the WCAG AA contrast ratio for normal-size text.
    poster.ink = poster.accent = "222222";
    const CanvasPlan posterPlan(poster);
    for (TypeRole role : {TypeRole::mono, TypeRole::label}) {
        const CanvasElement* text = elementInSection(posterPlan.elements, "Poster:poster-field", role);
        // Overwritten for each role, and emptied when the element is missing, so the second role
        // cannot pass on the first one's contrast.
        values.posterText = text ? CanvasProofing::contrast(*text, posterPlan) : std::nullopt;
        rows.check(1159, values);
    }
}

const Rows<TemplateFormatValues>& templateFormatRows() {
    using V = TemplateFormatValues;
    static const Rows<V> rows(
        "template formats",
        {
            {1162, "Default formats must differ in actual text-and-shape geometry, not only section names",
             [](const V& v) { return v.signatures == templateKinds().size(); }},
            {1169, "Type system must retain editable metadata and sample IDs for ",
             [](const V& v) {
                 // Both IDs are needed: saved overrides are keyed by them, so a renamed ID would
                 // lose its saved text.
                 return v.typeSystemIDs.count(labelID(v.role)) && v.typeSystemIDs.count(sampleID(v.role));
             },
             [](const V& v) { return std::string(rawName(v.role)) + " in saved Spaces"; }},
            {1178, "",
             [](const V& v) {
                 // One page, with each side less than 1 away from the plan's size, which leaves
                 // room for rounding in the PDF.
                 return v.pdfOpened && v.pages.size() == 1 &&
                        std::abs(v.pages[0].width - v.planSize.width) < 1 &&
                        std::abs(v.pages[0].height - v.planSize.height) < 1;
             },
             [](const V& v) {
                 return std::string(rawName(v.kind)) +
                        " Preview PDF must contain a valid, correctly sized canvas page";
             }},
            {1185, assertionFailed,
             [](const V& v) { return v.payloadFormat == "quillnest-figma" && v.frameObjects == 2u; }},
        });
    return rows;
}

void templateFormatsGroup(Run& run) {
    const Rows<TemplateFormatValues>& rows = templateFormatRows();
    TemplateFormatValues values;
    CarriedFixtures& carried = run.carried();

    values.signatures = required(carried.templateSignatures, "template geometry signatures").size();
    rows.check(1162, values);

    const CanvasPlan typeSystem(testCanvas(CanvasKind::specimen));
    // The IDs are gathered once from a single plan; the loop below changes only the role looked up
    // in them.
    for (const CanvasElement& element : typeSystem.elements)
        if (element.textID) values.typeSystemIDs.insert(*element.textID);
    for (TypeRole role : allTypeRoles) {
        values.role = role;
        rows.check(1169, values);
    }

    for (CanvasKind kind : templateKinds()) {
        values.kind = kind;
        const CanvasPlan plan(testCanvas(kind));
        values.planSize = plan.size;
        const std::string pdf = CanvasDrawing::pdf(plan);
        // An Error while reading becomes a failed check 1178 that names the kind, instead of
        // ending the run with the reader's message. Clearing the pages drops those of the previous
        // kind.
        try {
            values.pages = readPdf(pdf, "The preview PDF could not be read.").pages;
            values.pdfOpened = true;
        } catch (const Error&) {
            values.pages.clear();
            values.pdfOpened = false;
        }
        rows.check(1178, values);
    }

    const TypeBoard& board = required(carried.savedClientBoard, "saved client board");
    // Dumped and parsed again, so the check and the carried payload see what a reader of the text
    // would get.
    Json payload = JsonCoding::parse(FigmaLayoutExporter::payload(board).dump(), "the Figma layout payload");
    if (payload.is_object()) {
        auto format = payload.find("format");
        if (format != payload.end() && format->is_string()) values.payloadFormat = format->get<std::string>();
        auto frames = payload.find("frames");
        // all_of is true for an empty list, which gives a count of 0 and still fails against the
        // expected 2. One entry that is not an object leaves frameObjects unset.
        if (frames != payload.end() && frames->is_array() &&
            std::all_of(frames->begin(), frames->end(), [](const Json& frame) { return frame.is_object(); }))
            values.frameObjects = frames->size();
    }
    rows.check(1185, values);
    carried.figmaPayload = std::move(payload);
}

}  // namespace glyphmere::StudioChecks

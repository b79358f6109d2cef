/*
 * Drives role insertion and drag payload parsing on two canvases and judges the outcome against a
 * table of numbered rows. One canvas starts from the defaults and receives a Heading among its
 * sections; the other shows only Body and gains a role it lacks. The group fills one values record
 * step by step and checks each row as soon as the fields it reads are set, so moving a check above
 * its assignments would judge default values. The payload steps reuse the section ids left by the
 * Heading insertion.
 */
#include "spaces/checks/StudioChecksRoleDrag.hpp"

#include <algorithm>
#include <set>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/StudioRoleScope.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Keeps the order of the plan's sections, which the position checks rely on.
std::vector<std::string> sectionIDs(const CanvasPlan& plan) {
    std::vector<std::string> ids;
    for (const CanvasSection& section : plan.sections) ids.push_back(section.id);
    return ids;
}

}  // namespace

const Rows<RoleDragValues>& roleDragRows() {
    using V = RoleDragValues;
    using Source = CanvasDragPayload::Source;
    // Built on the first call and shared afterwards. The lambdas capture nothing, so a row's
    // verdict depends only on the record passed to it.
    static const Rows<V> rows(
        "role insertion and drag payloads",
        {
            {363, "Dragged type role was not inserted at its drop position",
             [](const V& v) {
                 // With sections A and B and a drop before B, the order becomes A, new, B, so the
                 // inserted id must sit at index 1. An id that is not found fails the row before
                 // the subtraction counts.
                 auto at = std::find(v.sectionsAfter.begin(), v.sectionsAfter.end(), v.insertedID);
                 return at != v.sectionsAfter.end() && at - v.sectionsAfter.begin() == 1;
             }},
            {364, "Dragged role must carry its saved style and sample text",
             [](const V& v) {
                 return std::find(v.insertedHeadingTexts.begin(), v.insertedHeadingTexts.end(),
                                  v.headingSample) != v.insertedHeadingTexts.end();
             }},
            {365, "Role scope must count the actual text objects affected by a shared style",
             [](const V& v) { return v.headingScope == v.headingTexts; }},
            {369, "Missing role must show zero uses", [](const V& v) { return v.missingRoleScope == 0; }},
            {371, "Clicking Add must place the missing role at the end of the canvas",
             [](const V& v) {
                 return !v.customSectionsAfter.empty() && v.customSectionsAfter.back() == v.addedID &&
                        v.addedRoleScope == 1;
             }},
            {375, "Role drag payload",
             [](const V& v) { return v.rolePayload == Source(CanvasDragPayload::Role{TypeRole::heading}); }},
            {376, "Read-only canvas must reject role drops",
             [](const V& v) { return !v.refusedRolePayload; }},
            {377, "Section drag payload",
             [](const V& v) {
                 return v.sectionPayload == Source(CanvasDragPayload::Section{v.firstSectionAfter});
             }},
        });
    return rows;
}

void roleDragGroup(Run&) {
    const Rows<RoleDragValues>& rows = roleDragRows();
    RoleDragValues values;

    TypeDirection roleCanvas = TypeDirection::make();
    const std::vector<std::string> visible = sectionIDs(CanvasPlan(roleCanvas));
    // The drop targets visible[1], so a plan with fewer than two sections must stop here instead
    // of indexing past the end.
    if (visible.size() < 2) throw directFailure("The role canvas's plan has fewer than two sections.");
    values.insertedID = roleCanvas.insert(TypeRole::heading, visible[1], true, visible);
    const CanvasPlan after(roleCanvas);
    values.sectionsAfter = sectionIDs(after);
    if (values.sectionsAfter.empty())
        throw directFailure("The role canvas's plan has no section after the drop.");
    values.firstSectionAfter = values.sectionsAfter.front();
    values.headingSample = roleCanvas.style(TypeRole::heading).text;

    TypeDirection custom = TypeDirection::make();
    custom.canvas = CanvasKind::custom;
    custom.blocks = std::vector<TypeRole>{TypeRole::body};
    // The visible ids are taken before the insertion, while Body is the only block.
    const std::vector<std::string> customVisible = sectionIDs(CanvasPlan(custom));

    for (const CanvasElement& element : after.elements) {
        // Each Heading element with text counts toward headingTexts, wherever it sits. Only those
        // in the inserted section also give their text to row 364.
        if (element.role != TypeRole::heading || !element.text) continue;
        ++values.headingTexts;
        if (element.sectionID == values.insertedID)
            values.insertedHeadingTexts.push_back(element.text->string());
    }
    rows.check(363, values);
    rows.check(364, values);

    // Counted on the changed canvas, so it must match the headingTexts tally of the plan made
    // after the drop, new section included.
    values.headingScope = StudioRoleScope::affectedTextCount(TypeRole::heading, roleCanvas);
    rows.check(365, values);

    // Must run before display is inserted below. The field starts at 1 while the row wants 0, so
    // the row can't pass on an unset value.
    values.missingRoleScope = StudioRoleScope::affectedTextCount(TypeRole::display, custom);
    rows.check(369, values);

    // No target section is given here, and row 371 expects the new section last.
    values.addedID = custom.insert(TypeRole::display, std::nullopt, false, customVisible);
    values.customSectionsAfter = sectionIDs(CanvasPlan(custom));
    values.addedRoleScope = StudioRoleScope::affectedTextCount(TypeRole::display, custom);
    rows.check(371, values);

    const std::set<std::string> payloadSections(values.sectionsAfter.begin(), values.sectionsAfter.end());
    const std::string rolePayload = roleCanvas.id + "|role|" + rawName(TypeRole::heading);
    // Uses a section id from after the drop, so it is a member of payloadSections.
    const std::string sectionPayload = roleCanvas.id + "|section|" + values.firstSectionAfter;
    values.rolePayload = CanvasDragPayload::parse(rolePayload, roleCanvas.id, payloadSections, true);
    rows.check(375, values);
    // The same string and canvas id as the accepted parse, with only the last argument changed, so
    // the refusal can come from nothing else.
    values.refusedRolePayload = CanvasDragPayload::parse(rolePayload, roleCanvas.id, payloadSections, false);
    rows.check(376, values);
    // The last argument stays false: a section payload must still parse where a role payload is
    // refused.
    values.sectionPayload = CanvasDragPayload::parse(sectionPayload, roleCanvas.id, payloadSections, false);
    rows.check(377, values);
}

}  // namespace glyphmere::StudioChecks

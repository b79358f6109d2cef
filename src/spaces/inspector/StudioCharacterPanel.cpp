/*
 * Turns the edited style into what the character panel shows, and the panel's choices back into
 * the style. Reading starts at selectedFace: the family, its faces and the style pop-up derive
 * from the library face named by the style, with a fallback to the font name when there is none.
 * Writing copies the style, changes the copy, calls setStyle and then save with an undo name, or
 * goes through one of the editor's bindings. The number fields keep a reference to the editor and
 * must not outlive it.
 */
#include "spaces/inspector/StudioCharacterPanel.hpp"

#include <cmath>

#include "platform/Font.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {
namespace {

bool onImportedCanvas(const TypeBoardEditorModel& editor) {
    return editor.direction().canvas == CanvasKind::imported;
}

// The member pointer lets underline and strikethrough share this code. An unset flag counts as
// false, so toggling twice from unset stores true, then false, and does not return to unset.
void toggle(TypeBoardEditorModel& editor, std::optional<bool> TypeStyle::*flag, const std::string& action) {
    TypeStyle style = editor.style();
    style.*flag = !(style.*flag).value_or(false);
    editor.setStyle(style);
    editor.save(action);
}

}  // namespace

std::optional<StudioFaceEntry> StudioCharacterPanel::selectedFace(const TypeBoardEditorModel& editor) {
    const std::string font = editor.style().fontName;
    // The match is moved out of the list, which is right only while allFaces() returns a fresh
    // copy; familyFaces relies on the same.
    for (StudioFaceEntry& face : editor.library().allFaces())
        if (face.name == font) return std::move(face);
    return std::nullopt;
}

std::vector<StudioFaceEntry> StudioCharacterPanel::familyFaces(const TypeBoardEditorModel& editor) {
    const std::optional<StudioFaceEntry> selected = selectedFace(editor);
    if (!selected) return {};
    std::vector<StudioFaceEntry> faces;
    for (StudioFaceEntry& face : editor.library().allFaces())
        if (face.originalFamily == selected->originalFamily) faces.push_back(std::move(face));
    return faces;
}

std::string StudioCharacterPanel::familyName(const TypeBoardEditorModel& editor) {
    if (const std::optional<StudioFaceEntry> face = selectedFace(editor)) return face->originalFamily;
    return editor.style().fontName;
}

std::string StudioCharacterPanel::familyAccessibilityLabel(const TypeBoardEditorModel& editor) {
    return "Font family: " + familyName(editor);
}

// Compares the instance the axes draw with the style's own font first, then with the family. If
// the axes of a regular face land on the bold instance and the family lists that face, the bold
// face's name is returned. An empty result means Custom, and both styleOptions and
// styleAccessibilityLabel test for it.
std::string StudioCharacterPanel::shownStyle(const TypeBoardEditorModel& editor) {
    const TypeStyle& style = editor.style();
    if (style.axes.empty()) return style.fontName;
    const std::vector<StudioFaceEntry> faces = familyFaces(editor);
    if (faces.empty()) return style.fontName;
    const std::shared_ptr<const Font> font = style.font();
    // Without a loaded font of this very name that has variation values, there is no instance to
    // compare, so the stored name stands.
    if (!font->loaded() || font->postScriptName() != style.fontName || font->variationValues().empty())
        return style.fontName;
    const std::optional<NamedInstance> instance = font->drawnInstance();
    if (!instance) return {};
    if (instance->postScriptName == style.fontName) return style.fontName;
    for (const StudioFaceEntry& face : faces)
        if (face.name == instance->postScriptName) return face.name;
    // The axes land on a named instance that no listed face carries, which counts as Custom too.
    return {};
}

// Whatever shownStyle returns has an entry here: the font itself under "Unavailable" when the
// family is empty, a family face, or the empty value added for Custom. A new result there needs an
// option here.
StudioFontPicker::Options StudioCharacterPanel::styleOptions(const TypeBoardEditorModel& editor) {
    StudioFontPicker::Options options;
    for (const StudioFaceEntry& face : familyFaces(editor)) options.emplace_back(face.style, face.name);
    if (options.empty()) {
        options.emplace_back("Unavailable", editor.style().fontName);
    } else if (shownStyle(editor).empty()) {
        options.emplace_back(customStyle, "");
    }
    return options;
}

bool StudioCharacterPanel::styleEnabled(const TypeBoardEditorModel& editor) {
    // The Custom entry does not count, so a family with a single face stays disabled even while
    // Custom is shown.
    return familyFaces(editor).size() >= 2;
}

std::string StudioCharacterPanel::styleAccessibilityLabel(const TypeBoardEditorModel& editor) {
    if (!selectedFace(editor)) return "Font style: " + editor.style().fontName;
    const std::string shown = shownStyle(editor);
    if (shown.empty()) return std::string("Font style: ") + customStyle;
    for (const StudioFaceEntry& face : familyFaces(editor))
        if (face.name == shown) return "Font style: " + face.style;
    return "Font style: " + editor.style().fontName;
}

StudioTypeNumber StudioCharacterPanel::sizeNumber(TypeBoardEditorModel& editor) {
    const bool imported = onImportedCanvas(editor);
    return StudioTypeNumber("Size", "textformat.size", editor.styleBinding(&TypeStyle::size),
                            imported ? 1 : 8, imported ? 1000 : 160, editor.direction().canvasUnitLabel(), 1,
                            {8, 10, 12, 14, 16, 18, 24, 30, 36, 48, 60, 72, 96, 120, 144});
}

// The title, range, unit and reset action are worked out from the state at the time of the call,
// while the value is read afresh through the binding. After leading switches between fixed and
// automatic, the field has to be built again to match.
StudioTypeNumber StudioCharacterPanel::leadingNumber(TypeBoardEditorModel& editor) {
    const bool imported = onImportedCanvas(editor);
    const TypeStyle style = editor.style();
    StudioBinding<double> value{[&editor] {
                                    const TypeStyle s = editor.style();
                                    // Size 20 with leading 1.5 shows 30 while no line height is
                                    // stored. Setting a number stores it as a fixed height that no
                                    // longer follows the size.
                                    return s.lineHeight ? *s.lineHeight : s.size * s.leading;
                                },
                                [&editor](double v) {
                                    TypeStyle s = editor.style();
                                    s.lineHeight = v;
                                    editor.setStyle(s);
                                    editor.save("Change Leading");
                                }};
    // Left empty while leading is automatic, as there is no stored height to clear. Clearing one
    // brings size × leading back.
    std::function<void()> automatic;
    if (style.lineHeight)
        automatic = [&editor] {
            TypeStyle s = editor.style();
            s.lineHeight.reset();
            editor.setStyle(s);
            editor.save("Auto Leading");
        };
    return StudioTypeNumber(style.lineHeight ? "Leading" : "Leading (auto)",
                            "arrow.up.and.down.text.horizontal", std::move(value), imported ? 1 : 8,
                            imported ? 2000 : 400, editor.direction().canvasUnitLabel(), 1,
                            {12, 16, 20, 24, 28, 32, 36, 40, 48, 60, 72, 96}, std::move(automatic));
}

StudioTypeNumber StudioCharacterPanel::trackingNumber(TypeBoardEditorModel& editor) {
    const bool imported = onImportedCanvas(editor);
    return StudioTypeNumber("Tracking", "arrow.left.and.right.text.vertical",
                            editor.styleBinding(&TypeStyle::tracking), imported ? -100 : -3,
                            imported ? 100 : 12, editor.direction().canvasUnitLabel(), 0.1,
                            {-3, -2, -1, 0, 0.5, 1, 2, 3, 4, 6, 8, 12});
}

std::string StudioCharacterPanel::leadingStatus(const TypeStyle& style) {
    if (style.lineHeight) return "Custom leading";
    // The small addition makes up for binary rounding before the cut: 1.15 * 100 comes out just
    // below 115 and would otherwise show as 114%.
    const double percent = std::trunc(style.leading * 100 + 1e-9);
    return "Auto leading: " + std::to_string(static_cast<long long>(percent)) + "%";
}

std::string StudioCharacterPanel::kerningChoice(TypeBoardEditorModel& editor) {
    return editor.kerningBinding().get() ? metrics : off;
}

void StudioCharacterPanel::chooseKerning(TypeBoardEditorModel& editor, const std::string& choice) {
    // Any text other than "Metrics" switches kerning off.
    editor.kerningBinding().set(choice == metrics);
}

TextCaseOption StudioCharacterPanel::shownCase(const TypeStyle& style) {
    return style.casing.value_or(TextCaseOption::original);
}

void StudioCharacterPanel::chooseCase(TypeBoardEditorModel& editor, TextCaseOption option) {
    TypeStyle style = editor.style();
    style.casing = option;
    editor.setStyle(style);
    editor.save("Change Case");
}

void StudioCharacterPanel::toggleUnderline(TypeBoardEditorModel& editor) {
    toggle(editor, &TypeStyle::underline, "Toggle Underline");
}

void StudioCharacterPanel::toggleStrikethrough(TypeBoardEditorModel& editor) {
    toggle(editor, &TypeStyle::strikethrough, "Toggle Strikethrough");
}

}  // namespace glyphmere

#include "spaces/editor/TypeBoardMenus.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioCheckpointSave.hpp"

namespace glyphmere {

std::string checkpointDateText(Date date, const char* locale, const char* timeZone) {
    const icu::Locale where = locale ? icu::Locale(locale) : icu::Locale::getDefault();
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort, where));
    if (!format) return "";
    if (timeZone)
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    icu::UnicodeString text;
    format->format(static_cast<UDate>(date.unixTime() * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

TypeBoardMenus TypeBoardMenus::of(const TypeBoardEditorModel& editor, const char* locale,
                                  const char* timeZone) {
    TypeBoardMenus menus;
    const TypeBoard& board = editor.board();
    const std::size_t count = board.directions.size();
    menus.countLabel = std::to_string(count) + (count == 1 ? " canvas" : " canvases");
    menus.handoffLabel = "Developer handoff for this typeboard (" + menus.countLabel + ")\u2026";
    menus.previewPDFLabel = "Preview PDF for " + board.canvasName(editor.direction()) + "\u2026";
    menus.figmaLabel = "Editable Figma layout for this typeboard (" + menus.countLabel + ")\u2026";
    const std::size_t saved = board.checkpoints ? board.checkpoints->size() : 0;
    menus.checkpointCount = std::to_string(saved) + " of " +
                            std::to_string(StudioCheckpointSave::maximumCount) + " checkpoints saved";
    if (board.checkpoints)
        for (auto it = board.checkpoints->rbegin(); it != board.checkpoints->rend(); ++it)
            menus.restore.push_back(
                {it->id, it->direction.name + ", " + checkpointDateText(it->date, locale, timeZone)});
    menus.restoreEnabled = saved > 0;
    menus.deleteCanvasEnabled = count >= 2;
    return menus;
}

}  // namespace glyphmere

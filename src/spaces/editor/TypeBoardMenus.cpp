/*
 * Fills a plain value with the labels, restore entries and enabled states of the typeboard menus,
 * read from the editor's board and current canvas. The canvas count is worded once and reused in
 * the handoff and Figma labels, so they agree. Restore entries and the standalone date text share
 * one ICU formatting path.
 */
#include "spaces/editor/TypeBoardMenus.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioCheckpointSave.hpp"

namespace glyphmere {

namespace {

// The short date and short time format of the locale and time zone (the user's own when none).
std::unique_ptr<icu::DateFormat> checkpointDateFormat(const char* locale, const char* timeZone) {
    const icu::Locale where = locale ? icu::Locale(locale) : icu::Locale::getDefault();
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort, where));
    // The format takes ownership of the zone created here, so nothing frees it separately. Without
    // a zone name the format keeps ICU's default zone.
    if (format && timeZone)
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    return format;
}

std::string formatted(icu::DateFormat* format, Date date) {
    // When ICU could not create a format the date is blank, and a restore label then ends after
    // its comma and space.
    if (!format) return "";
    icu::UnicodeString text;
    // UDate counts milliseconds where the date gives seconds, so 1.5 becomes 1500.
    format->format(static_cast<UDate>(date.unixTime() * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string checkpointDateText(Date date, const char* locale, const char* timeZone) {
    return formatted(checkpointDateFormat(locale, timeZone).get(), date);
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
    if (board.checkpoints && !board.checkpoints->empty()) {
        const std::unique_ptr<icu::DateFormat> format = checkpointDateFormat(locale, timeZone);
        // Walking from the back puts the last stored checkpoint first in the menu, and one format
        // serves the whole loop.
        for (auto it = board.checkpoints->rbegin(); it != board.checkpoints->rend(); ++it)
            menus.restore.push_back({it->id, it->direction.name + ", " + formatted(format.get(), it->date)});
    }
    menus.restoreEnabled = saved > 0;
    menus.deleteCanvasEnabled = count >= 2;
    return menus;
}

}  // namespace glyphmere

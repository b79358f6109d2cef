#pragma once
#include <any>
#include <functional>
#include <string>

namespace glyphmere {

class TypeBoardEditorModel;

// The Spaces menu commands of the board editor: the command strings of "GlyphmereMenu"
// and what each does to the editor. Acts only while the Spaces workspace is the active one.
// Main thread only.
class TypeBoardEditorCommands {
public:
    // Runs a step on the main loop's next turn.
    using NextTurn = std::function<void(std::function<void()>)>;

    // spacesActive answers whether Spaces is the active workspace; none counts as never.
    TypeBoardEditorCommands(TypeBoardEditorModel& editor, std::function<bool()> spacesActive,
                            NextTurn nextTurn);

    // A "GlyphmereMenu" notification's object: a command string, acted on while Spaces is active.
    void menuNotification(const std::any& object);
    // Carries out one command; false for a string the table does not hold.
    bool run(const std::string& command);

private:
    void find();

    TypeBoardEditorModel& editor_;
    std::function<bool()> spacesActive_;
    NextTurn nextTurn_;
};

}  // namespace glyphmere

#pragma once
#include <memory>
#include <optional>
#include <string>

#include <sigc++/signal.h>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

// The working state of one open typeboard: the working copy every edit changes before it is
// committed, and the selection and inspector state that the board editor, the inspector and
// the font picker share. Each property announces a change on its signal just before the new
// value is stored (also when the value is the same). Main thread only.
class StudioEditorSession {
public:
    // A session on a copy of the board, every other property at its initial value.
    explicit StudioEditorSession(TypeBoard board);
    StudioEditorSession(const StudioEditorSession&) = delete;
    StudioEditorSession& operator=(const StudioEditorSession&) = delete;

    static constexpr const char* typographyTab = "Typography";
    static constexpr const char* arrangementTab = "Arrangement";
    static constexpr const char* allFonts = "All fonts";
    static constexpr const char* allCategories = "All categories";

    const TypeBoard& board() const { return board_; }
    TypeRole role() const { return role_; }
    const std::optional<std::string>& selectedTextID() const { return selectedTextID_; }
    const std::optional<std::string>& selectedSection() const { return selectedSection_; }
    const std::string& inspectorTab() const { return inspectorTab_; }
    const std::string& fontSearch() const { return fontSearch_; }
    const std::string& fontCollection() const { return fontCollection_; }
    const std::string& fontCategory() const { return fontCategory_; }
    bool showFontPicker() const { return showFontPicker_; }

    void setBoard(TypeBoard value);
    void setRole(TypeRole value);
    void setSelectedTextID(std::optional<std::string> value);
    void setSelectedSection(std::optional<std::string> value);
    void setInspectorTab(std::string value);
    void setFontSearch(std::string value);
    void setFontCollection(std::string value);
    void setFontCategory(std::string value);
    void setShowFontPicker(bool value);

    sigc::signal<void()>& signalBoard() { return board_changing_; }
    sigc::signal<void()>& signalRole() { return role_changing_; }
    sigc::signal<void()>& signalSelectedTextID() { return selectedTextID_changing_; }
    sigc::signal<void()>& signalSelectedSection() { return selectedSection_changing_; }
    sigc::signal<void()>& signalInspectorTab() { return inspectorTab_changing_; }
    sigc::signal<void()>& signalFontSearch() { return fontSearch_changing_; }
    sigc::signal<void()>& signalFontCollection() { return fontCollection_changing_; }
    sigc::signal<void()>& signalFontCategory() { return fontCategory_changing_; }
    sigc::signal<void()>& signalShowFontPicker() { return showFontPicker_changing_; }
    // The binding form of the session, for controls bound to its properties: each binding
    // reads the session afresh on every get and writes through the property's setter, so a
    // write announces itself as a set does. Valid while the session lives.
    struct Bindings {
        StudioBinding<TypeBoard> board;
        StudioBinding<TypeRole> role;
        StudioBinding<std::optional<std::string>> selectedTextID;
        StudioBinding<std::optional<std::string>> selectedSection;
        StudioBinding<std::string> inspectorTab;
        StudioBinding<std::string> fontSearch;
        StudioBinding<std::string> fontCollection;
        StudioBinding<std::string> fontCategory;
        StudioBinding<bool> showFontPicker;
    };
    Bindings bindings();

    // Emitted before any of the properties above changes, and after it was stored.
    sigc::signal<void()>& signalWillChange() { return willChange_; }
    sigc::signal<void()>& signalDidChange() { return didChange_; }

private:
    template <class T>
    void publish(sigc::signal<void()>& signal, T& field, T value);

    TypeBoard board_;
    TypeRole role_ = TypeRole::display;
    std::optional<std::string> selectedTextID_;
    std::optional<std::string> selectedSection_;
    std::string inspectorTab_ = typographyTab;
    std::string fontSearch_;
    std::string fontCollection_ = allFonts;
    std::string fontCategory_ = allCategories;
    bool showFontPicker_ = false;

    sigc::signal<void()> board_changing_;
    sigc::signal<void()> role_changing_;
    sigc::signal<void()> selectedTextID_changing_;
    sigc::signal<void()> selectedSection_changing_;
    sigc::signal<void()> inspectorTab_changing_;
    sigc::signal<void()> fontSearch_changing_;
    sigc::signal<void()> fontCollection_changing_;
    sigc::signal<void()> fontCategory_changing_;
    sigc::signal<void()> showFontPicker_changing_;
    sigc::signal<void()> willChange_;
    sigc::signal<void()> didChange_;
};

// The one editing session a Library keeps: the same session again while the same typeboard
// (by id) is asked for, a new one on a copy of the board otherwise.
class StudioEditorSessionSlot {
public:
    // The retained session when its board has the board's id (unchanged: the argument is not
    // applied); otherwise a new session on the board, retained in place of the previous one.
    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board);
    const std::shared_ptr<StudioEditorSession>& retainedStudioSession() const { return retained_; }

private:
    std::shared_ptr<StudioEditorSession> retained_;
};

}  // namespace glyphmere

/*
 * Carries every change to one open board's editing state. Each setter hands its field and signal
 * to publish, which fixes when listeners run relative to the store, and the bindings write through
 * those same setters. The slot shares one session among its callers and replaces it when a board
 * with another id is requested.
 */
#include "spaces/editor/StudioEditorSession.hpp"

#include <utility>

namespace glyphmere {

StudioEditorSession::StudioEditorSession(TypeBoard board) : board_(std::move(board)) {}

template <class T>
void StudioEditorSession::publish(sigc::signal<void()>& signal, T& field, T value) {
    // Handlers of these first two signals still read the old value through the getters; didChange
    // is the first to see the new one. If such a handler sets the same property again, its value
    // is stored first and then overwritten by the outer one.
    willChange_.emit();
    signal.emit();
    field = std::move(value);
    didChange_.emit();
}

void StudioEditorSession::setBoard(TypeBoard value) {
    publish(board_changing_, board_, std::move(value));
}
void StudioEditorSession::setRole(TypeRole value) {
    publish(role_changing_, role_, value);
}
void StudioEditorSession::setSelectedTextID(std::optional<std::string> value) {
    publish(selectedTextID_changing_, selectedTextID_, std::move(value));
}
void StudioEditorSession::setSelectedSection(std::optional<std::string> value) {
    publish(selectedSection_changing_, selectedSection_, std::move(value));
}
void StudioEditorSession::setInspectorTab(std::string value) {
    publish(inspectorTab_changing_, inspectorTab_, std::move(value));
}
void StudioEditorSession::setFontSearch(std::string value) {
    publish(fontSearch_changing_, fontSearch_, std::move(value));
}
void StudioEditorSession::setFontCollection(std::string value) {
    publish(fontCollection_changing_, fontCollection_, std::move(value));
}
void StudioEditorSession::setFontCategory(std::string value) {
    publish(fontCategory_changing_, fontCategory_, std::move(value));
}
void StudioEditorSession::setShowFontPicker(bool value) {
    publish(showFontPicker_changing_, showFontPicker_, value);
}

namespace {

// The getter's result is copied into a T, so a control holds its own value and not a reference
// into the session. The session is captured as a plain pointer, which does not keep it alive.
template <class T, class Getter, class Setter>
StudioBinding<T> bindingOf(StudioEditorSession* session, Getter get, Setter set) {
    return {[session, get] { return T((session->*get)()); },
            [session, set](T value) { (session->*set)(std::move(value)); }};
}

}  // namespace

StudioEditorSession::Bindings StudioEditorSession::bindings() {
    using S = StudioEditorSession;
    using Text = std::optional<std::string>;
    // Filled by position, so the order must follow the members of Bindings. Several neighbours
    // share a type, such as the four strings, and swapping those would still compile.
    return {bindingOf<TypeBoard>(this, &S::board, &S::setBoard),
            bindingOf<TypeRole>(this, &S::role, &S::setRole),
            bindingOf<Text>(this, &S::selectedTextID, &S::setSelectedTextID),
            bindingOf<Text>(this, &S::selectedSection, &S::setSelectedSection),
            bindingOf<std::string>(this, &S::inspectorTab, &S::setInspectorTab),
            bindingOf<std::string>(this, &S::fontSearch, &S::setFontSearch),
            bindingOf<std::string>(this, &S::fontCollection, &S::setFontCollection),
            bindingOf<std::string>(this, &S::fontCategory, &S::setFontCategory),
            bindingOf<bool>(this, &S::showFontPicker, &S::setShowFontPicker)};
}

std::shared_ptr<StudioEditorSession> StudioEditorSessionSlot::editorSession(const TypeBoard& board) {
    // Compares against the session's current board, so edits made in the session survive a request
    // that passes an older copy with the same id.
    if (retained_ && retained_->board().id == board.id) return retained_;
    // Only the slot's reference is dropped here; whoever still holds the previous session keeps it
    // alive.
    retained_ = std::make_shared<StudioEditorSession>(board);
    return retained_;
}

}  // namespace glyphmere

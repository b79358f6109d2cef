#include "app/shell/LibraryStudioEditorLibrary.hpp"

#include "library/Library.hpp"
#include "library/browse/StudioFontFilter.hpp"
#include "spaces/editor/StudioEditorSession.hpp"

namespace glyphmere {

LibraryStudioEditorLibrary::LibraryStudioEditorLibrary(Library& library) : library_(library) {
    forward_ = library_.signalChanged().connect([this](LibraryProperty) { changed_.emit(); });
}

LibraryStudioEditorLibrary::~LibraryStudioEditorLibrary() {
    forward_.disconnect();
}

std::shared_ptr<StudioEditorSession> LibraryStudioEditorLibrary::editorSession(const TypeBoard& board) {
    return library_.editorSession(board);
}

StudioStore& LibraryStudioEditorLibrary::studio() {
    return library_.studio();
}

bool LibraryStudioEditorLibrary::hasFace(const std::string& postScriptName) const {
    return library_.face(postScriptName) != nullptr;
}

StudioFaceSettings LibraryStudioEditorLibrary::savedSettings(const std::string& postScriptName) const {
    StudioFaceSettings settings;
    const ProState& pro = library_.pro();
    if (auto axes = pro.axes.find(postScriptName); axes != pro.axes.end()) settings.axes = axes->second;
    if (auto features = pro.features.find(postScriptName); features != pro.features.end())
        settings.features = features->second;
    return settings;
}

void LibraryStudioEditorLibrary::recordFontUse(const std::string& postScriptName, Date date) {
    library_.recordFontUse(postScriptName, date);
}

std::vector<std::string> LibraryStudioEditorLibrary::offeredFaces(const std::string& collection,
                                                                  const std::string& category,
                                                                  const std::string& search) {
    std::vector<std::string> names;
    for (const Face* face : StudioFontFilter::faces(library_, collection, category, search))
        names.push_back(face->name);
    return names;
}

bool LibraryStudioEditorLibrary::loading() const {
    return library_.loading();
}

bool LibraryStudioEditorLibrary::hasFamilies() const {
    return !library_.families().empty();
}

}  // namespace glyphmere

#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/views/LibrarySheet.hpp"
#include "platform/TypeRole.hpp"
#include "platform/TypeboardSeedDraft.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {

class FontPreviewWidget;
class Library;

// The "Set up type roles" sheet of a typeboard request: one row per type role with a dropdown
// of the request's fonts and a one-line preview of the role's sample in the chosen face.
// "Cancel" (Escape) ends the request; "Create typeboard" (Return) hands the choices to the
// Library and closes the sheet.
class TypeboardRoleMapper : public LibrarySheet {
public:
    // destination names the space a request's typeboard goes to (by the request's space id).
    TypeboardRoleMapper(Library& library, TypeboardSeedDraft draft,
                        const std::function<std::string(const std::optional<std::string>&)>& destination,
                        Gtk::Window* parent);
    ~TypeboardRoleMapper() override;

    const TypeboardSeedDraft& draft() const { return draft_; }
    const std::map<std::string, std::string>& roles() const { return roles_; }
    // The current choice of a role (its entry, else the first font).
    std::string choice(TypeRole role) const;
    void choose(TypeRole role, const std::string& postScriptName);
    void resetSuggestions();
    void create();
    void cancel();

    NestDropdown<std::string>& dropdown(TypeRole role);
    FontPreviewWidget& preview(TypeRole role);
    Gtk::Label& countLabel() { return count_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::Button& resetButton() { return reset_; }
    Gtk::Button& createButton() { return create_; }

private:
    struct Row {
        TypeRole role;
        NestDropdown<std::string>* dropdown = nullptr;
        FontPreviewWidget* preview = nullptr;
    };
    void updateRow(Row& row);

    Library& library_;
    TypeboardSeedDraft draft_;
    std::map<std::string, std::string> roles_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<Row> rows_;
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 18};
    Gtk::Label count_;
    Gtk::Button cancel_;
    Gtk::Button reset_;
    Gtk::Button create_;
};

}  // namespace glyphmere

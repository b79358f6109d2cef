#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The one way Spaces asks the user something: alerts with buttons, and the open, save and
// folder panels. Each answer arrives later, on the main thread (GTK has no blocking dialogs).
// The user interface installs the presenters; tests install their own to answer them.
// Without a presenter every question is answered as cancelled.
namespace glyphmere::StudioPanels {

struct AlertButton {
    enum class Role { normal, destructive, cancel };
    std::string title;
    Role role = Role::normal;
    bool operator==(const AlertButton&) const = default;
};

struct Alert {
    std::string title;
    std::optional<std::string> message;
    std::vector<AlertButton> buttons;
    bool warning = false;  // warning style instead of informational
    bool operator==(const Alert&) const = default;
};

struct FileRequest {
    enum class Kind { open, save, folder };
    Kind kind = Kind::open;
    std::string title;
    std::string suggestedName;            // save panels
    std::vector<std::string> extensions;  // without the dot; empty: any file
    std::string message;                  // what the panel asks for, when it has no title
    std::string prompt;                   // the confirming button's label; empty: the desktop's
    bool operator==(const FileRequest&) const = default;
};

// The index of the button chosen, or nothing when the alert was closed another way.
using AlertAnswer = std::function<void(std::optional<std::size_t> button)>;
using AlertPresenter = std::function<void(const Alert& alert, AlertAnswer answer)>;
// The chosen file or folder, or nothing when cancelled.
using FileAnswer = std::function<void(std::optional<std::filesystem::path> chosen)>;
using FilePresenter = std::function<void(const FileRequest& request, FileAnswer answer)>;

void setAlertPresenter(AlertPresenter presenter);
void setFilePresenter(FilePresenter presenter);
bool hasAlertPresenter();
bool hasFilePresenter();

void alert(const Alert& alert, AlertAnswer answer);
void chooseFile(const FileRequest& request, FileAnswer answer);

}  // namespace glyphmere::StudioPanels

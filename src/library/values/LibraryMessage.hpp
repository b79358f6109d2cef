#pragma once
#include <string>

namespace glyphmere {

// A sentence a part of the Library has for the message line: said in place of what it shows,
// added as a line below it, or withdrawn (the line is cleared when it still shows it).
struct LibraryMessage {
    enum class Kind { say, add, withdraw };
    Kind kind = Kind::say;
    std::string sentence;

    static LibraryMessage said(std::string sentence) { return {Kind::say, std::move(sentence)}; }
    static LibraryMessage added(std::string sentence) { return {Kind::add, std::move(sentence)}; }
    static LibraryMessage withdrawn(std::string sentence) { return {Kind::withdraw, std::move(sentence)}; }
};

}  // namespace glyphmere

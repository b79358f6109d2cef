#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmere {

class CharacterSet;

// The writing systems the program knows; a face supports one when its character set holds
// every probe character.
enum class WritingSystem {
    devanagari,
    japanese,
    simplified,
    traditional,
    korean,
    arabic,
    hebrew,
    bengali,
    gujarati,
    tamil,
    telugu,
    thai,
    greek,
    cyrillic,
    latin,
};

namespace WritingSystems {
inline constexpr std::array<WritingSystem, 15> allCases = {
    WritingSystem::devanagari, WritingSystem::japanese, WritingSystem::simplified, WritingSystem::traditional,
    WritingSystem::korean,     WritingSystem::arabic,   WritingSystem::hebrew,     WritingSystem::bengali,
    WritingSystem::gujarati,   WritingSystem::tamil,    WritingSystem::telugu,     WritingSystem::thai,
    WritingSystem::greek,      WritingSystem::cyrillic, WritingSystem::latin,
};
}  // namespace WritingSystems

// The stored identifier ("Devanagari / Hindi", "Chinese · Simplified", …).
std::string_view rawName(WritingSystem system);
// The case whose identifier equals the text exactly; nothing otherwise.
std::optional<WritingSystem> writingSystemFromRawName(std::string_view name);
std::string_view displayName(WritingSystem system);
std::string_view probe(WritingSystem system);
std::string_view sample(WritingSystem system);
// The first character of the probe.
std::string mark(WritingSystem system);
// Whether the set holds every probe character.
bool supported(WritingSystem system, const CharacterSet& characters);

}  // namespace glyphmere

#pragma once
#include <string>
#include <variant>

namespace glyphmere {

// The outcome of creating a Library collection from a list of PostScript names.
struct CollectionCreationResult {
    struct Created {
        std::string name;  // the requested name, trimmed
        int count = 0;     // font families in the new collection
        bool operator==(const Created&) const = default;
    };
    struct InvalidName {
        bool operator==(const InvalidName&) const = default;
    };
    struct DuplicateName {
        bool operator==(const DuplicateName&) const = default;
    };
    struct NoAvailableFonts {
        bool operator==(const NoAvailableFonts&) const = default;
    };
    // The record could not be saved; the collection was taken out again and the save
    // reported its own error.
    struct SaveFailed {
        bool operator==(const SaveFailed&) const = default;
    };

    std::variant<Created, InvalidName, DuplicateName, NoAvailableFonts, SaveFailed> value;

    static CollectionCreationResult created(std::string name, int count) {
        return {Created{std::move(name), count}};
    }
    static CollectionCreationResult invalidName() { return {InvalidName{}}; }
    static CollectionCreationResult duplicateName() { return {DuplicateName{}}; }
    static CollectionCreationResult noAvailableFonts() { return {NoAvailableFonts{}}; }
    static CollectionCreationResult saveFailed() { return {SaveFailed{}}; }

    bool operator==(const CollectionCreationResult&) const = default;
};

}  // namespace glyphmere

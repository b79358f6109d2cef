/*
 * Checks the names, extensions and error sentences of the Adobe export, none of which needs a
 * canvas to be laid out. Titles are first reduced to a base name, and the file names are that base
 * plus a suffix for the target. The tests run over tables of input and expected text.
 */
#include <gtest/gtest.h>

#include <string>

#include "spaces/export/AdobeTypeSystemExporter.hpp"

using namespace glyphmere;

namespace adobe_names_tests {

using Target = AdobeTypeSystemTarget;

TEST(AdobeTypeSystemExporter, SafeBaseNames) {
    const std::string hundred(100, 'a');
    // Followed by " tail", the cut at 80 characters leaves a space at the end. That space is
    // trimmed, so the result has 79 characters.
    const std::string seventyNine(79, 'b');
    // A run of characters that may not stand in a name becomes one hyphen, and dots, spaces,
    // hyphens and underscores are trimmed from the ends. "../CON" thus shrinks to "CON", a device
    // name on Windows, and gets the default instead; "COM10" and "com0" are not such names and
    // stay. Length is counted in characters as a reader sees them, after composing, so an accent
    // is not cut from its letter.
    const struct {
        std::string title;
        std::string expected;
    } cases[] = {
        {"Type/System:*?", "Type-System"},
        {"../CON", "Glyphmere-Type-System"},
        {"con", "Glyphmere-Type-System"},
        {"Lpt7", "Glyphmere-Type-System"},
        {"COM10", "COM10"},
        {"com0", "com0"},
        {"aux.", "Glyphmere-Type-System"},
        {"///", "Glyphmere-Type-System"},
        {"", "Glyphmere-Type-System"},
        {" ._-_. ", "Glyphmere-Type-System"},
        {"Brand  System", "Brand System"},
        {"Brand   \t  System", "Brand - System"},
        {"Brand \xe2\x80\x93 System", "Brand - System"},
        {"Brand--System", "Brand-System"},
        {"Cafe\xcc\x81 (v2)", "Caf\xc3\xa9 (v2)"},
        {"Line\nBreak\x01", "Line-Break"},
        {"Ελληνικά_日本語 ١٢", "Ελληνικά_日本語 ١٢"},
        {"Emoji 🎉 board", "Emoji - board"},
        {hundred, std::string(80, 'a')},
        {std::string(80, 'a'), std::string(80, 'a')},
        {seventyNine + " tail", seventyNine},
        {std::string(79, 'e') + "e\xcc\x81" + "xyz", std::string(79, 'e') + "\xc3\xa9"},
        // q and an acute accent have no composed form: one character of two scalars.
        {std::string(79, 'e') + "q\xcc\x81" + "xyz", std::string(79, 'e') + "q\xcc\x81"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdobeTypeSystemExporter::safeBaseName(c.title), c.expected) << c.title;
}

TEST(AdobeTypeSystemExporter, SuggestedFileNames) {
    const struct {
        Target target;
        const char* script;
        const char* document;
    } cases[] = {
        {Target::illustrator, "Type-System-Illustrator.jsx", "Type-System.ai"},
        {Target::indesign, "Type-System-InDesign.jsx", "Type-System.indd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdobeTypeSystemExporter::suggestedScriptFilename("Type/System:*?", c.target), c.script);
        EXPECT_EQ(AdobeTypeSystemExporter::suggestedDocumentFilename("Type/System:*?", c.target), c.document);
    }
    // An empty title still gives a usable name, because the default base is put in before the
    // extension.
    EXPECT_EQ(AdobeTypeSystemExporter::suggestedDocumentFilename("", Target::indesign),
              "Glyphmere-Type-System.indd");
}

TEST(AdobeTypeSystemTarget, NamesAndExtensions) {
    EXPECT_EQ(fromRawName<Target>("illustrator"), Target::illustrator);
    EXPECT_EQ(fromRawName<Target>("indesign"), Target::indesign);
    // The display names are not accepted as raw names; matching depends on case.
    EXPECT_EQ(fromRawName<Target>("Illustrator"), std::nullopt);
    EXPECT_EQ(fromRawName<Target>("InDesign"), std::nullopt);
    EXPECT_STREQ(rawName(Target::indesign), "indesign");
    EXPECT_STREQ(displayName(Target::illustrator), "Illustrator");
    EXPECT_STREQ(displayName(Target::indesign), "InDesign");
    for (Target target : allAdobeTypeSystemTargets) EXPECT_STREQ(scriptExtension(target), "jsx");
    EXPECT_STREQ(documentExtension(Target::illustrator), "ai");
    EXPECT_STREQ(documentExtension(Target::indesign), "indd");
}

TEST(AdobeTypeSystemExporter, ErrorSentences) {
    using E = AdobeTypeSystemExporter::ExportError;
    // The canvas name goes into its sentence with quotes and outer spaces unchanged.
    const struct {
        E error;
        E::Kind kind;
        const char* sentence;
    } cases[] = {
        {E::invalidCanvas(" Hero \"1\" "), E::Kind::invalidCanvas,
         "The canvas  Hero \"1\"  contains invalid or out-of-range layout data."},
        {E::emptySelection(), E::Kind::emptySelection, "Select at least one canvas to export."},
        {E::tooManyCanvases(), E::Kind::tooManyCanvases,
         "Adobe export supports up to 100 canvases at a time."},
        {E::tooMuchContent(), E::Kind::tooMuchContent,
         "The selected canvases contain too much text or too many layers for one Adobe export."},
        {E::encodingFailed(), E::Kind::encodingFailed,
         "Glyphmere could not encode the Adobe builder script."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.description(), c.sentence);
        EXPECT_EQ(c.error.kind(), c.kind);
        EXPECT_EQ(c.error.domain(), AdobeTypeSystemExporter::errorDomain);
        // The code is the numeric value of the kind, so reordering the kinds would change the
        // reported codes.
        EXPECT_EQ(c.error.code(), static_cast<int>(c.kind));
    }
    try {
        throw E::emptySelection();
    } catch (const Error& error) {
        // Adding a prefix works through the base class and keeps the original sentence after it.
        EXPECT_EQ(error.prefixed("Adobe export failed: ").description(),
                  "Adobe export failed: Select at least one canvas to export.");
    }
}

}  // namespace adobe_names_tests

/*
 * Fills a CheckSuites value with callables, one for each switch's work, plus two ordered lists of
 * named suites for the stress run and the self-test. Building it runs no suite: the calls sit
 * inside lambdas and happen when the holder of the value invokes them. The self-test's inline
 * checks, its summary and the suites that need a catalogue work on one shared GlyphmereSelfTest
 * object.
 */
#include "app/shell/InstalledCheckSuites.hpp"

#include <iostream>
#include <memory>

#include "app/checks/GlyphmereSelfTest.hpp"
#include "app/checks/GlyphmereSettingsChecks.hpp"
#include "app/checks/PerformanceAudit.hpp"
#include "app/checks/StudioChecksCatalogue.hpp"
#include "app/checks/StudioChecksHandoff.hpp"
#include "app/checks/StudioStressPreview.hpp"
#include "app/checks/WorkspaceWindowChecks.hpp"
#include "app/shell/FontAvailability.hpp"
#include "letterform/checks/VuveZirArtworkChecks.hpp"
#include "letterform/checks/VuveZirDesignChecks.hpp"
#include "letterform/checks/VuveZirStarterAssistChecks.hpp"
#include "letterform/checks/VuveZirStarterQualityAudit.hpp"
#include "letterform/checks/VuveZirStoreChecks.hpp"
#include "letterform/checks/VuveZirVectorChecks.hpp"
#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/checks/FontActivationIntegrationCheck.hpp"
#include "library/checks/ProChecks.hpp"
#include "library/google-fonts/GoogleFontDownloadChecks.hpp"
#include "library/health/FontRepairChecks.hpp"
#include "library/inspector/AdobeBridge.hpp"
#include "library/inspector/GlyphBrowserChecks.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "platform/Error.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace glyphmere {

// A suite that is built replaces its empty slot (or the `{}` of its chain entry) with a
// call of its own, for example `[] { VuveZirStore::selfTest(); }`. Suites of the self-test
// chain that take the catalogue use the one the run scanned: `selfTest->catalog()`.
CheckSuites installedCheckSuites() {
    CheckSuites suites;
    // Assigned without being called, so no font names are looked up while the suites are put
    // together.
    suites.availablePostScriptNames = FontAvailability::availablePostScriptNames;

    // This slot passes no answer back, unlike the handoff, performance and starter quality slots,
    // whose callers get what the check returned.
    suites.integration = [](const std::filesystem::path& source) { StudioChecks::integration(source); };
    suites.handoff = [](const std::filesystem::path& parent) {
        // Scans the fonts at each call instead of using the self-test's catalogue, so this check
        // does not depend on the self-test having run. The report goes to standard output and the
        // check's answer to the caller.
        return StudioChecks::handoff(FontCatalog::scan(), parent, std::cout);
    };
    suites.artworkFixtures = [](const std::filesystem::path& folder) {
        VuveZirArtworkChecks::writeFixtures(folder);
    };
    suites.performanceAudit = [] { return PerformanceAudit::run(); };
    // The arguments are handed on unread, so their meaning and their errors are the audit's own
    // matter.
    suites.starterQualityAudit = [](const std::vector<std::string>& arguments) {
        return VuveZirStarterQualityAudit::run(arguments);
    };
    suites.windowSelfTest = [] { WorkspaceWindowChecks::run(); };

    // "--stress-regression-check", in this order; the first failure ends the run.
    suites.stress = {
        {"StudioChecks.stress", [] { runStudioStress(); }},
        {"VuveZirVectorChecks.run", [] { VuveZirVectorChecks::run(); }},
        {"VuveZirDesignChecks.run", [] { VuveZirDesignChecks::run(); }},
        {"VuveZirStarterAssistChecks.run", [] { VuveZirStarterAssistChecks::run(); }},
    };

    // "--self-test": the chain in its fixed order; the first failure ends the run. Each suite
    // throws on its first failed requirement; FontPairingEngine.selfTest's false answer
    // stops the run like a failed requirement.
    auto selfTest = std::make_shared<GlyphmereSelfTest>();
    // The pointer is captured by value, so each lambda that uses the object owns a share of it and
    // keeps it alive after this function has returned. A capture by reference would dangle by the
    // time the suites run. Copies of the suites share the same object, and so its state.
    suites.selfTestInline = [selfTest] { selfTest->inlineChecks(); };
    suites.selfTestSummary = [selfTest] { selfTest->summary(); };
    // The names are labels and need not match the function called: "VuveZirStore.selfTest" runs
    // VuveZirStoreChecks::run. The vector, design, starter assist and studio stress suites stand
    // in the stress list too, so a change to one of them affects both runs. Entries that capture
    // selfTest ask for catalog() when they run, not while the list is built, so the catalogue must
    // be ready by their turn.
    suites.selfTest = {
        {"AdobeBridge.selfTest", [] { AdobeBridge::selfTest(); }},
        {"AdobeTypeSystemExporter.selfTest", [] { AdobeTypeSystemExporter::selfTest(); }},
        {"AdobeTypeSystemReturnBridge.selfTest", [] { AdobeTypeSystemReturnBridge::selfTest(); }},
        {"FontPairingEngine.selfTest",
         [] {
             // The entry itself returns nothing, so a bare call would drop a false answer and the
             // chain would go on to the next suite.
             if (!FontPairingEngine::selfTest())
                 throw Error("Glyphmere.SelfTest", "Font pairing engine self-test failed.");
         }},
        {"GlyphBrowserChecks.run", [] { GlyphBrowserChecks::run(); }},
        {"GlyphmereSettingsChecks.run", [] { GlyphmereSettingsChecks::run(); }},
        {"VuveZirStore.selfTest", [] { VuveZirStoreChecks::run(); }},
        {"VuveZirArtworkChecks.run", [] { VuveZirArtworkChecks::run(); }},
        {"VuveZirVectorChecks.run", [] { VuveZirVectorChecks::run(); }},
        {"VuveZirDesignChecks.run", [] { VuveZirDesignChecks::run(); }},
        {"VuveZirStarterAssistChecks.run", [] { VuveZirStarterAssistChecks::run(); }},
        {"VuveZirRemixEngine.selfTest", [] { VuveZirRemixEngine::selfTest(); }},
        {"VuveZirTrueTypeExporter.selfTest", [] { VuveZirTrueTypeExporter::selfTest(); }},
        {"ProChecks.run", [selfTest] { ProChecks::run(selfTest->catalog()); }},
        {"GoogleFontDownloadChecks.run", [] { GoogleFontDownloadChecks::run(); }},
        {"StudioChecks.stress", [] { runStudioStress(); }},
        {"StudioChecks.run", [selfTest] { StudioChecks::run(selfTest->catalog()); }},
        {"FontRepairChecks.run", [selfTest] { FontRepairChecks::run(selfTest->catalog()); }},
    };
    return suites;
}

}  // namespace glyphmere

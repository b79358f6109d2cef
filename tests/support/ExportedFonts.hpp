#pragma once
// The TrueType exporter's calls for a test, with every font they return kept, so that the
// independent tools can read each one at the end of the test.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "support/FontToolChecks.hpp"

namespace glyphmere::test {

class ExportedFonts {
public:
    VuveZirTrueTypeArtifact artifact(const VuveZirProject& project) {
        return kept(VuveZirTrueTypeExporter::artifact(project));
    }
    VuveZirTrueTypeArtifact variableArtifact(const VuveZirProject& project) {
        return kept(VuveZirTrueTypeExporter::variableArtifact(project));
    }
    VuveZirTrueTypeArtifact write(const VuveZirProject& project, const std::filesystem::path& path) {
        return kept(VuveZirTrueTypeExporter::write(project, path));
    }
    VuveZirTrueTypeArtifact writeVariable(const VuveZirProject& project, const std::filesystem::path& path) {
        return kept(VuveZirTrueTypeExporter::writeVariable(project, path));
    }

    // What ots-sanitize and fontTools say of the fonts kept so far, each under its family's
    // name; empty when they accept every one.
    std::string toolComplaints() const {
        std::string complaints;
        for (const VuveZirTrueTypeArtifact& font : fonts_) {
            const std::string said = fontToolComplaints(font.data, font.postScriptName);
            if (!said.empty()) complaints += font.familyName + ": " + said + "\n";
        }
        return complaints;
    }

private:
    VuveZirTrueTypeArtifact kept(VuveZirTrueTypeArtifact font) {
        if (seen_.insert(font.data).second) fonts_.push_back(font);
        return font;
    }

    std::set<Bytes> seen_;
    std::vector<VuveZirTrueTypeArtifact> fonts_;
};

}  // namespace glyphmere::test

// The font-switch scripts run in JavaScriptCore against the self-check's mock applications,
// in a program of its own so that the engine stays out of the main test binary.
#include <gtest/gtest.h>

#include <cstring>

#include <jsc/jsc.h>
#include <nlohmann/json.hpp>

#include "library/inspector/AdobeBridge.hpp"
#include "platform/Error.hpp"

using namespace glyphmere;

namespace {

// Builds a fresh script context and the two functions that work on it. Both hold the shared
// pointer, so the context lives as long as either function and is released with the last one.
AdobeBridge::ScriptRun contextRun() {
    std::shared_ptr<JSCContext> context(jsc_context_new(), [](JSCContext* made) { g_object_unref(made); });
    AdobeBridge::ScriptRun run;
    run.evaluate = [context](const std::string& code) {
        // An exception stays pending in the context until it is cleared. Without this, one failing
        // script would make the next good one look as if it had failed too.
        jsc_context_clear_exception(context.get());
        if (JSCValue* result =
                jsc_context_evaluate(context.get(), code.c_str(), static_cast<gssize>(code.size())))
            g_object_unref(result);
        return jsc_context_get_exception(context.get()) == nullptr;
    };
    run.isTrue = [context](const std::string& expression) {
        jsc_context_clear_exception(context.get());
        JSCValue* result =
            jsc_context_evaluate(context.get(), expression.c_str(), static_cast<gssize>(expression.size()));
        // Only a real boolean true counts. A truthy value such as 1 or a string gives false, and
        // so does an expression that throws.
        const bool answer = result && jsc_value_is_boolean(result) && jsc_value_to_boolean(result);
        if (result) g_object_unref(result);
        return answer;
    };
    return run;
}

std::string failureOf(const std::function<std::string(std::string_view, AdobeTarget)>& scripts) {
    try {
        // The function itself is passed, not a finished run, so the check can make a new context
        // whenever it needs one. An empty result means that the scripts passed.
        AdobeBridge::checkScripts(scripts, contextRun);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

TEST(AdobeBridgeScripts, TheCheckCatchesBrokenScripts) {
    auto real = [](std::string_view name, AdobeTarget target) { return AdobeBridge::script(name, target); };
    EXPECT_EQ(failureOf(real), "");
    // Quoting by concatenation lets a hostile name out of its literal.
    auto concatenated = [&](std::string_view name, AdobeTarget target) {
        std::string text = real("TestPS", target);
        const std::string literal = "\"TestPS\"";
        // If the literal were not in the script, find() would give npos and replace() would throw
        // std::out_of_range, which failureOf() does not catch; the test then fails instead of
        // passing on an unchanged script.
        text.replace(text.find(literal), literal.size(), "\"" + std::string(name) + "\"");
        return text;
    };
    EXPECT_NE(failureOf(concatenated).find("hostile PostScript name"), std::string::npos);
    // A script that never applies the font, or does not refuse a missing document.
    auto idle = [&](std::string_view name, AdobeTarget target) {
        // A phrase that this target's script does not contain is skipped, so one list serves the
        // scripts of all targets.
        std::string text = real(name, target);
        for (const char* assignment :
             {".textFont = font", "layer.textItem.font = font.postScriptName", ".appliedFont = font"})
            if (auto at = text.find(assignment); at != std::string::npos)
                text.replace(at, std::strlen(assignment), "0");
        return text;
    };
    EXPECT_NE(failureOf(idle).find("did not apply the font"), std::string::npos);
    auto careless = [&](std::string_view name, AdobeTarget target) {
        std::string text = real(name, target);
        const std::string test = "if (!app.documents.length) throw new Error(\"Open a document first.\");";
        text.replace(text.find(test), test.size(), "");
        return text;
    };
    EXPECT_NE(failureOf(careless).find("without a document"), std::string::npos);
}

TEST(AdobeBridgeScripts, HostileNamesStayInsideTheirLiteral) {
    for (const std::string& name :
         {std::string("Name\";throw new Error('injected');\u2028\\"), std::string("A\u2029B"),
          std::string("</script>"), std::string("x\ny\t\x01")}) {
        auto run = contextRun();
        ASSERT_TRUE(run.evaluate("var fontName = " + AdobeBridge::quoted(name) + ";")) << name;
        // The JSON library encodes the name independently, giving the expected value something
        // other than quoted() to come from.
        const std::string json = nlohmann::json(name).dump();
        EXPECT_TRUE(run.isTrue("fontName === JSON.parse(" + AdobeBridge::quoted(json) + ")")) << name;
        // g_utf8_strlen counts code points and JavaScript counts UTF-16 units. The two agree for
        // these names; one beyond U+FFFF would count 1 here and 2 there.
        EXPECT_TRUE(run.isTrue("fontName.length === " + std::to_string(g_utf8_strlen(name.c_str(), -1))))
            << name;
    }
}

}  // namespace

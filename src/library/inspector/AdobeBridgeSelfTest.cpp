// The font-switch scripts' self-check in JavaScriptCore, which is opened when it first runs.
#include <memory>

#include <jsc/jsc.h>

#include "library/inspector/AdobeBridge.hpp"
#include "platform/SharedLibrary.hpp"

namespace glyphmere::AdobeBridge {

// Each JavaScriptCore call here goes through this macro, so a new call needs it too. A direct call
// would tie the program to that library at link time.
#define JSC(name) GLYPHMERE_LIBRARY_FUNCTION(javaScriptCore, name)

namespace {

// One context: exceptions of an evaluation stay in it until the next evaluation.
AdobeBridge::ScriptRun javaScriptCoreRun() {
    // Both functions below hold a copy of this pointer, so the context lives until the last of
    // them is destroyed.
    std::shared_ptr<JSCContext> context(JSC(jsc_context_new)(), [](JSCContext* made) { g_object_unref(made); });
    ScriptRun run;
    run.evaluate = [context](const std::string& code) {
        // An exception left by the previous run would otherwise count against this code.
        JSC(jsc_context_clear_exception)(context.get());
        JSCValue* result =
            JSC(jsc_context_evaluate)(context.get(), code.c_str(), static_cast<gssize>(code.size()));
        // The returned value is owned by the caller and has to be released, though only the
        // exception decides the answer.
        if (result) g_object_unref(result);
        return JSC(jsc_context_get_exception)(context.get()) == nullptr;
    };
    run.isTrue = [context](const std::string& expression) {
        JSC(jsc_context_clear_exception)(context.get());
        JSCValue* result =
            JSC(jsc_context_evaluate)(context.get(), expression.c_str(), static_cast<gssize>(expression.size()));
        // Only a real JavaScript boolean counts: an expression yielding 1 or "yes" answers false.
        // The value is read before it is released below.
        const bool answer = result && JSC(jsc_context_get_exception)(context.get()) == nullptr &&
                            JSC(jsc_value_is_boolean)(result) && JSC(jsc_value_to_boolean)(result);
        if (result) g_object_unref(result);
        return answer;
    };
    return run;
}

}  // namespace

void selfTest() {
    checkScripts([](std::string_view name, AdobeTarget target) { return script(name, target); },
                 javaScriptCoreRun);
}

}  // namespace glyphmere::AdobeBridge

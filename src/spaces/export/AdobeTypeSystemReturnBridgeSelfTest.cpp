// The return bridge's self-check in JavaScriptCore, which is opened when it first runs.
#include <memory>

#include <jsc/jsc.h>

#include "platform/SharedLibrary.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace glyphmere::AdobeTypeSystemReturnBridge {

// The library handle is named once here, so each call below gives only the JavaScriptCore function
// to look up.
#define JSC(name) GLYPHMERE_LIBRARY_FUNCTION(javaScriptCore, name)

// Both functions of the run capture the same context, so what evaluate defines is there for
// integer to read, and the context lives until the last copy of either is gone. Gives nullopt when
// no context can be made.
std::optional<ScriptRun> javaScriptCoreRun() {
    JSCContext* made = JSC(jsc_context_new)();
    if (!made) return std::nullopt;
    std::shared_ptr<JSCContext> context(made, [](JSCContext* owned) { g_object_unref(owned); });
    ScriptRun run;
    run.evaluate = [context](const std::string& code) {
        // An exception stays on the context until cleared, so an earlier failure would otherwise
        // make this script look failed too.
        JSC(jsc_context_clear_exception)(context.get());
        if (JSCValue* result =
                JSC(jsc_context_evaluate)(context.get(), code.c_str(), static_cast<gssize>(code.size())))
            g_object_unref(result);
        return JSC(jsc_context_get_exception)(context.get()) == nullptr;
    };
    run.integer = [context](const std::string& expression) -> std::optional<std::int32_t> {
        JSC(jsc_context_clear_exception)(context.get());
        JSCValue* result =
            JSC(jsc_context_evaluate)(context.get(), expression.c_str(), static_cast<gssize>(expression.size()));
        std::optional<std::int32_t> answer;
        // The number check comes first because conversion alone would accept other values, turning
        // the string "7" into 7.
        if (result && JSC(jsc_context_get_exception)(context.get()) == nullptr && JSC(jsc_value_is_number)(result))
            answer = JSC(jsc_value_to_int32)(result);
        if (result) g_object_unref(result);
        return answer;
    };
    return run;
}

void selfTest() {
    // The context factory is passed uncalled, so checkBridge decides when a context is made.
    checkBridge([](AdobeTypeSystemTarget target, AdobeReturnScope scope) { return script(target, scope); },
                javaScriptCoreRun);
}

}  // namespace glyphmere::AdobeTypeSystemReturnBridge

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/TypeDirection.hpp"

using namespace glyphmere;

namespace {

TypeDirection cacheCanvas(CanvasKind kind, double displaySize) {
    TypeDirection canvas = TypeDirection::make("Cache");
    canvas.canvas = kind;
    canvas.styles[rawName(TypeRole::display)].size = displaySize;
    return canvas;
}

}  // namespace

// A canvas laid out on the worker is stored as the plan laid out here, and plan() answers it.
TEST(CanvasPlanCache, APreparedPlanIsTheOneLaidOutHere) {
    CanvasPlanCache::removeAll();
    for (const CanvasKind kind : {CanvasKind::website, CanvasKind::editorial, CanvasKind::specimen}) {
        SCOPED_TRACE(rawName(kind));
        const TypeDirection canvas = cacheCanvas(kind, 47);
        CanvasPlanCache::prepare(canvas);
        CanvasPlanCache::finishPrepared();
        EXPECT_TRUE(CanvasPlanCache::contains(canvas.id));
        EXPECT_EQ(CanvasPlanCache::plan(canvas), CanvasPlan(canvas));
    }
}

// A layout handed to the worker serves only the canvas it was given: not the canvas edited
// after it (a new size, a new text), and not after every plan was removed (the fonts changed).
TEST(CanvasPlanCache, APreparedPlanIsNotReusedForAnotherCanvasOrAfterRemoval) {
    CanvasPlanCache::removeAll();
    const TypeDirection prepared = cacheCanvas(CanvasKind::website, 40);
    TypeDirection larger = prepared, retold = prepared;
    larger.styles[rawName(TypeRole::display)].size = 64;
    retold.styles[rawName(TypeRole::display)].text = "Another headline, long enough to wrap once more.";
    for (const TypeDirection* edited : {&larger, &retold}) {
        ASSERT_NE(CanvasPlan(*edited), CanvasPlan(prepared));
        CanvasPlanCache::removeAll();
        CanvasPlanCache::prepare(prepared);
        // Asked at once and after the worker ended.
        EXPECT_EQ(CanvasPlanCache::plan(*edited), CanvasPlan(*edited));
        CanvasPlanCache::finishPrepared();
        EXPECT_EQ(CanvasPlanCache::plan(*edited), CanvasPlan(*edited));
    }

    CanvasPlanCache::removeAll();
    CanvasPlanCache::prepare(prepared);
    CanvasPlanCache::removeAll();
    CanvasPlanCache::finishPrepared();
    EXPECT_FALSE(CanvasPlanCache::contains(prepared.id));
}

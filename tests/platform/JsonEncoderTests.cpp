#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"

namespace JsonEncoderTests {

using namespace glyphmere;

TEST(JsonEncoder, WritesCompactTextWithEscapedSlashes) {
    Json value = {{"folders", {"/home/ann/Fonts", "a\"b/c"}}, {"n", 1.5}};
    std::string text = JsonEncoder::encodeCompact(value);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_NE(text.find(R"("\/home\/ann\/Fonts")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("a\"b\/c")"), std::string::npos) << text;
    EXPECT_EQ(Json::parse(text), value);
    // The reader takes both forms.
    EXPECT_EQ(Json::parse(R"(["\/x", "/x"])")[0], Json::parse(R"(["\/x", "/x"])")[1]);
}

TEST(JsonEncoder, RefusesNumbersJsonCannotExpress) {
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        Json value = {{"axes", {{"a", {{"1", bad}}}}}};
        EXPECT_THROW(JsonEncoder::encodeCompact(value), Error);
    }
}

TEST(JsonEncoder, WritesScriptSafeCompactSortedText) {
    const Json value = {{"zeta", {1.0, 0.1, -2.5, 3}},
                        {"alpha", "a/b \"q\" \u2028line\u2029para \xc3\xa9 \x01"},
                        {"Mid", {{"b", true}, {"a", nullptr}}},
                        {"empty", Json::object()}};
    const std::string text = JsonEncoder::encodeCompactSortedForScript(value);
    EXPECT_EQ(text, R"({"Mid":{"a":null,"b":true},"alpha":"a/b \"q\" \u2028line\u2029para )"
                    "\xc3\xa9"
                    R"( \u0001","empty":{},"zeta":[1,0.1,-2.5,3]})");
    EXPECT_EQ(Json::parse(text), value);
    EXPECT_THROW(JsonEncoder::encodeCompactSortedForScript(Json{{"n", std::nan("")}}), Error);
    EXPECT_THROW(JsonEncoder::encodeCompactSortedForScript(Json("\xff")), Error);
}

}  // namespace JsonEncoderTests

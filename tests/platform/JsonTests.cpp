#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "platform/JsonHandOver.hpp"
#include "platform/NumberFormat.hpp"

namespace JsonTests {

using namespace glyphmere;

TEST(Date, RoundTripsThroughJsonExactly) {
    for (double seconds : {0.0, 1.5, -86400.25, 787'363'200.123456789, 1e9 + 1.0 / 3.0}) {
        Json json = Date{seconds};
        ASSERT_TRUE(json.is_number());
        Date back = Json::parse(json.dump()).get<Date>();
        EXPECT_EQ(back.secondsSinceReferenceDate, seconds);
    }
    EXPECT_EQ(Date::fromUnixTime(978307200.0).secondsSinceReferenceDate, 0.0);
    EXPECT_THROW(Json("yesterday").get<Date>(), Error);
}

TEST(Base64, EncodesAndDecodesStrictly) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    const Case cases[] = {{{}, ""},
                          {{'f'}, "Zg=="},
                          {{'f', 'o'}, "Zm8="},
                          {{'f', 'o', 'o'}, "Zm9v"},
                          {{0xFF, 0x00, 0xFE, 0x7F}, "/wD+fw=="}};
    for (const auto& c : cases) {
        EXPECT_EQ(JsonCoding::base64Encode(c.bytes), c.text);
        EXPECT_EQ(JsonCoding::base64Decode(c.text), c.bytes);
    }
    for (const char* bad : {"Zg=", "Z", "Zm9v!", "Zh==", "====", "Zm 9v"}) {
        EXPECT_FALSE(JsonCoding::base64Decode(bad).has_value()) << bad;
    }
    Data data{{1, 2, 3}};
    EXPECT_EQ(Json(data).get<Data>(), data);
}

TEST(JsonCoding, OptionalKeysAndErrors) {
    Json object = Json::parse(R"({"name": "Inter", "size": 12, "missing": null})");
    EXPECT_EQ(JsonCoding::required<std::string>(object, "name"), "Inter");
    EXPECT_EQ(JsonCoding::optional<int>(object, "size"), 12);
    EXPECT_EQ(JsonCoding::optional<int>(object, "missing"), std::nullopt);
    EXPECT_EQ(JsonCoding::optional<int>(object, "absent"), std::nullopt);
    EXPECT_EQ(JsonCoding::value<int>(object, "absent", 7), 7);
    try {
        JsonCoding::required<int>(object, "name");
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The key \"name\" has a value of the wrong type.");
    }
    EXPECT_THROW(JsonCoding::required<int>(object, "absent"), Error);
    EXPECT_THROW(JsonCoding::parse("{", "library record"), Error);

    Json out = Json::object();
    JsonCoding::setOptional(out, "a", std::optional<int>());
    JsonCoding::setOptional(out, "b", std::optional<int>(2));
    EXPECT_EQ(out.dump(), R"({"b":2})");
}

TEST(NumberFormat, TextIsTheSameUnderAnyLocale) {
    struct Case {
        double value;
        int digits;
        const char* decimal;
        const char* fixed;
    };
    const Case cases[] = {
        {12.5, 2, "12.5", "12.50"}, {1234567.891, 2, "1234567.89", "1234567.89"},
        {-0.0001, 2, "0", "0.00"},  {0.1 + 0.2, 3, "0.3", "0.300"},
        {-3.25, 1, "-3.2", "-3.2"}, {1e21, 0, "1000000000000000000000", "1000000000000000000000"}};
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A locale that is not installed leaves the C locale, which must give the same text.
        std::setlocale(LC_ALL, locale);
        for (const auto& c : cases) {
            EXPECT_EQ(NumberFormat::decimal(c.value, c.digits), c.decimal) << locale;
            EXPECT_EQ(NumberFormat::fixed(c.value, c.digits), c.fixed) << locale;
        }
        EXPECT_EQ(NumberFormat::shortest(0.1), "0.1");
        EXPECT_EQ(NumberFormat::integer(-1234567), "-1234567");
        EXPECT_EQ(Json(1.5).dump(), "1.5");
    }
    std::setlocale(LC_ALL, "C");
}

TEST(JsonHandOver, HandsOverTheValuesItIsAskedForAndKeepsTheRest) {
    using JsonCoding::Path;
    const std::string text =
        R"({"keep":[1,{"a":2}],"list":["x",{"deep":[3]},null],"map":{"k":[true],"m":{}},"list2":[]})";
    std::vector<std::string> taken;
    auto describe = [](const Path& path) {
        std::string out;
        for (const auto& step : path)
            out += step.member ? "." + step.key : "[" + std::to_string(step.index) + "]";
        return out;
    };
    const Json rest = JsonCoding::parseHandingOver(
        text, "test file",
        [](const Path& path) { return path.size() == 2 && (path[0].key == "list" || path[0].key == "map"); },
        [&](const Path& path, Json&& value) { taken.push_back(describe(path) + "=" + value.dump()); });
    EXPECT_EQ(rest, Json::parse(R"({"keep":[1,{"a":2}],"list":[],"map":{},"list2":[]})"));
    EXPECT_EQ(taken, (std::vector<std::string>{".list[0]=\"x\"", R"(.list[1]={"deep":[3]})", ".list[2]=null",
                                               ".map.k=[true]", ".map.m={}"}));
    // Nothing asked for: the same tree as parse().
    EXPECT_EQ(JsonCoding::parseHandingOver(
                  text, "test file", [](const Path&) { return false; }, [](const Path&, Json&&) {}),
              Json::parse(text));
}

TEST(JsonHandOver, FailsAsParseDoesAndLetsTheTakerEndIt) {
    auto never = [](const JsonCoding::Path&) { return false; };
    auto ignore = [](const JsonCoding::Path&, Json&&) {};
    for (const std::string text : {"{\"a\":[1,", "[1,2]x", "", "{\"a\" 1}"}) {
        std::string expected;
        try {
            JsonCoding::parse(text, "test file");
        } catch (const Error& error) {
            expected = error.what();
        }
        try {
            JsonCoding::parseHandingOver(text, "test file", never, ignore);
            ADD_FAILURE() << text << " was read";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), expected) << text;
        }
    }
    int taken = 0;
    EXPECT_THROW(JsonCoding::parseHandingOver(
                     "[1,2,3]", "test file", [](const JsonCoding::Path&) { return true; },
                     [&](const JsonCoding::Path&, Json&&) {
                         if (++taken == 2) throw Error(ErrorDomain::json, "second");
                     }),
                 Error);
    EXPECT_EQ(taken, 2);
}

}  // namespace JsonTests

// A test program runs one suite or more per process: every test still starts in a fresh
// temporary home of its own with only the fixture fonts, as it would in a process of its own.
#include <memory>

#include <gtest/gtest.h>

#include "support/TemporaryHome.hpp"

namespace {

class FreshHomePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        home_ = std::make_unique<glyphmere::test::TemporaryHome>();
    }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

private:
    std::unique_ptr<glyphmere::test::TemporaryHome> home_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    glyphmere::test::TemporaryHome home;
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}

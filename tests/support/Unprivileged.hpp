#pragma once
// Runs a test body as an ordinary user, so that checks of permission bits hold when the
// suite runs as root (permission bits do not bind the superuser). As root, the body runs in a
// child that hands the given paths to "nobody" and drops to that user; its failures are
// printed by the child and fail the calling test. Otherwise the body runs in place.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace glyphmere::test {

inline void asUnprivilegedUser(const std::vector<std::filesystem::path>& owned,
                               const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "the system has no user \"nobody\" to run the check as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        for (const std::filesystem::path& root : owned) {
            if (::lchown(root.c_str(), uid, gid) != 0) std::_Exit(3);
            std::error_code error;
            for (auto it = std::filesystem::recursive_directory_iterator(root, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                if (::lchown(it->path().c_str(), uid, gid) != 0) std::_Exit(3);
            }
            if (error) std::_Exit(3);
        }
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0 || ::geteuid() == 0)
            std::_Exit(4);
        body();
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
    const int code = WEXITSTATUS(status);
    EXPECT_NE(code, 3) << "the paths could not be handed to \"nobody\"";
    EXPECT_NE(code, 4) << "the run could not drop to \"nobody\"";
    EXPECT_EQ(code, 0) << "the check failed when run as \"nobody\" (its failures are above)";
}

}  // namespace glyphmere::test

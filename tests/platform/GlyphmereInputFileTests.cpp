/*
 * Checks that GlyphmereInputFile reads regular files only, and never more than a given number of
 * bytes. The fixture supplies a temporary folder, and expectError compares both domain and code,
 * since the same call can fail with a system error, an unsuitable file or limit, or a file that is
 * too large. The later tests install a read observer to see how much has been read and to change
 * the file between reads. That observer is shared by the process, so it has to be cleared after
 * use.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "support/Unprivileged.hpp"

namespace GlyphmereInputFileTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

class GlyphmereInputFileTest : public testing::Test {
protected:
    void SetUp() override { folder = Locations::makeTemporaryFolder("input-file-"); }
    // Rights to "locked" are restored first, or its contents could not be deleted. Tests that
    // never made that folder get an error here, which is why errors are ignored.
    void TearDown() override {
        GlyphmereInputFile::setReadObserver(nullptr);
        std::error_code ignored;
        fs::permissions(folder / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    // Replaces the content of an existing file, so a test can call it again with the same name to
    // start over.
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    fs::path folder;
};

void expectError(const std::function<void()>& call, const std::string& domain, int code) {
    try {
        call();
        // Reached only when the call returned normally, so a missing error is reported rather than
        // passed over.
        ADD_FAILURE() << "no error for " << domain << " " << code;
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), domain) << error.what();
        EXPECT_EQ(error.code(), code) << error.what();
    }
}

TEST_F(GlyphmereInputFileTest, ReadsUpToTheLimitAndRefusesOneByteMore) {
    const fs::path file = write("four", "abcd");
    // The limit is inclusive: four bytes pass at 4 and are refused at 3.
    EXPECT_EQ(GlyphmereInputFile::read(file, 4), "abcd");
    EXPECT_EQ(GlyphmereInputFile::read(file, 1'000'000), "abcd");
    expectError([&] { GlyphmereInputFile::read(file, 3); }, ErrorDomain::file,
                GlyphmereInputFile::fileReadTooLargeCode);
    EXPECT_EQ(GlyphmereInputFile::read(write("empty", ""), 1), "");
}

TEST_F(GlyphmereInputFileTest, ReadsFilesLargerThanOneChunk) {
    // The 17 extra bytes make the last part a partial one, so a reader that stops at a short or
    // full block would lose data.
    const std::string bytes(3 * 1'048'576 + 17, 'x');
    const fs::path file = write("large", bytes);
    EXPECT_EQ(GlyphmereInputFile::read(file, static_cast<std::int64_t>(bytes.size())), bytes);
    expectError([&] { GlyphmereInputFile::read(file, 1'048'576); }, ErrorDomain::file,
                GlyphmereInputFile::fileReadTooLargeCode);
}

TEST_F(GlyphmereInputFileTest, RefusesLinksFoldersAndPipes) {
    const fs::path target = write("target", "abc");
    fs::create_symlink(target, folder / "link");
    fs::create_directory(folder / "folder");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever
    // instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* name : {"link", "folder", "pipe"}) {
        SCOPED_TRACE(name);
        expectError([&] { GlyphmereInputFile::read(folder / name, 1'000'000); }, ErrorDomain::inputFile, 1);
        expectError([&] { GlyphmereInputFile::requireRegularFileIfPresent(folder / name); },
                    ErrorDomain::inputFile, 1);
    }
    try {
        GlyphmereInputFile::read(folder / "link", 10);
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "Choose a regular file. Symbolic links and special files are not supported.");
    }
    EXPECT_NO_THROW(GlyphmereInputFile::requireRegularFileIfPresent(target));
}

TEST_F(GlyphmereInputFileTest, MissingFiles) {
    const fs::path missing = folder / "missing.json";
    // For this check an absent file is acceptable, whereas read reports it as ENOENT.
    EXPECT_NO_THROW(GlyphmereInputFile::requireRegularFileIfPresent(missing));
    expectError([&] { GlyphmereInputFile::read(missing, 10); }, ErrorDomain::posix, ENOENT);
}

TEST_F(GlyphmereInputFileTest, SearchDeniedFolderIsAnError) {
    fs::create_directory(folder / "locked");
    write("locked/data.json", "{}");
    // Root is not held back by folder permissions, so the denial can only be seen as an ordinary
    // user.
    test::asUnprivilegedUser({folder}, [&] {
        fs::permissions(folder / "locked", fs::perms::none);
        // Without search permission it is unknown whether the file exists, so the result must be
        // EACCES and not be taken for a missing file.
        expectError([&] { GlyphmereInputFile::requireRegularFileIfPresent(folder / "locked/data.json"); },
                    ErrorDomain::posix, EACCES);
    });
}

TEST_F(GlyphmereInputFileTest, RefusesUnusableLimitsBeforeOpening) {
    const fs::path missing = folder / "missing";
    // The file does not exist, so opening it first would give ENOENT instead. The largest value is
    // refused as well: reading may go to limit + 1, which would overflow.
    for (std::int64_t limit : {std::int64_t(0), std::int64_t(-5), std::numeric_limits<std::int64_t>::max()}) {
        expectError([&] { GlyphmereInputFile::read(missing, limit); }, ErrorDomain::inputFile, 1);
    }
}

// A sparse file far over the limit is refused from its size, before a single byte is read.
TEST_F(GlyphmereInputFileTest, RefusesAnOversizedFileBeforeReading) {
    const fs::path file = folder / "sparse";
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Sets the length to 4 GiB without writing data. The cast comes before the shift because the
    // result does not fit in a 32-bit int.
    ASSERT_EQ(::ftruncate(fd, off_t(4) << 30), 0);
    ::close(fd);
    std::uint64_t passes = 0;
    GlyphmereInputFile::setReadObserver([&](int, std::uint64_t) { ++passes; });
    expectError([&] { GlyphmereInputFile::read(file, 1'000'000); }, ErrorDomain::file,
                GlyphmereInputFile::fileReadTooLargeCode);
    EXPECT_EQ(passes, 0u);
}

// A file that grows after its size was taken is read to its end while that stays within the
// limit, and refused once it passes it, having read at most limit + 1 bytes.
TEST_F(GlyphmereInputFileTest, BoundsAFileThatGrowsWhileItIsRead) {
    constexpr std::int64_t limit = 1'500'000;
    struct Case {
        std::size_t finalSize;
        bool refused;
    };
    // The sizes lie well below the limit, exactly on it, one byte above it and far above it.
    for (const Case& growth : {Case{1'000, false}, Case{std::size_t(limit), false},
                               Case{std::size_t(limit) + 1, true}, Case{8 * 1'048'576, true}}) {
        SCOPED_TRACE(growth.finalSize);
        const fs::path file = write("growing", "seed");
        // The four bytes of "seed" are already in the file, so the total comes to finalSize.
        const std::string appended(growth.finalSize - 4, 'g');
        std::uint64_t mostRead = 0;
        bool positionsAgree = true;
        GlyphmereInputFile::setReadObserver([&](int descriptor, std::uint64_t bytesRead) {
            // Appends once, when the first four bytes have been read: mostRead is still 0 then and
            // becomes 4 just below. The temporary stream closes at the end of the statement, so
            // the new bytes are in the file before the next read.
            if (bytesRead == 4 && mostRead == 0) {
                std::ofstream(file, std::ios::binary | std::ios::app) << appended;
            }
            mostRead = std::max(mostRead, bytesRead);
            // A seek by 0 from the current position only reports it. It must match the reported
            // count, or more was read than the observer was told.
            positionsAgree = positionsAgree && ::lseek(descriptor, 0, SEEK_CUR) == off_t(bytesRead);
        });
        if (growth.refused) {
            expectError([&] { GlyphmereInputFile::read(file, limit); }, ErrorDomain::file,
                        GlyphmereInputFile::fileReadTooLargeCode);
            // The one byte beyond the limit, the 1,500,001st, is what tells a file that is too
            // large from one that just fits, even when 8 MiB are there.
            EXPECT_EQ(mostRead, std::uint64_t(limit) + 1);
        } else {
            EXPECT_EQ(GlyphmereInputFile::read(file, limit), "seed" + appended);
        }
        EXPECT_TRUE(positionsAgree);
        // The observer refers to variables of this loop pass, so it must be gone before they are.
        GlyphmereInputFile::setReadObserver(nullptr);
    }
}

}  // namespace

}  // namespace GlyphmereInputFileTests

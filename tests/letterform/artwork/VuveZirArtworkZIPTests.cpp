/*
 * Builds small archives in memory, many with one field altered, and checks what the archive class
 * does with them at two stages. Constructing it checks the end record and the central directory,
 * and the faults tried there share one sentence. Reading an entry then checks its size, method,
 * local header, data range and checksum, with sentences that differ by the kind of failure.
 * Helpers turn exceptions into strings, so both stages are tested by plain comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkTestFiles.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkZIP.hpp"

namespace VuveZirArtworkZIPTests {

using namespace glyphmere;
using namespace glyphmere::test::artwork;

namespace {

const std::string zipDamaged =
    "The Procreate archive is damaged or uses an unsupported archive format. Export a PNG from Procreate.";
const std::string zipUnsupported =
    "The embedded Procreate preview is too large or unsupported. Export a PNG from Procreate.";
const std::string zipIntegrity = "The embedded preview failed its integrity check.";

// The sentence the archive's opening throws, or empty when it opens.
std::string zipOpeningFailure(const std::string& bytes) {
    try {
        // The constructor parses the directory, so building the object is the whole test.
        VuveZirArtworkZIP archive(bytes);
        return "";
    } catch (const VuveZirArtworkError& error) {
        return error.what();
    }
}

// The sentence reading the entry throws, or its bytes prefixed by "read:".
std::string zipReading(const std::string& bytes, const std::string& name) {
    try {
        // The prefix keeps returned bytes distinct from a refusal sentence. The constructor runs
        // inside the same try, so an archive that does not open yields its sentence here too.
        return "read:" + VuveZirArtworkZIP(bytes).read(name);
    } catch (const VuveZirArtworkError& error) {
        return error.what();
    }
}

// 235 bytes, mostly one repeated letter, so that deflating makes the data clearly smaller.
const std::string zipPayload = "flattened preview bytes, repeated: " + std::string(200, 'x');

}  // namespace

TEST(VuveZirArtworkZIP, OpeningRefusesEveryMalformedDirectory) {
    const std::string good = zipArchive({{"a.png", zipPayload}});
    // The comment length still says 10, so the byte added next lies behind the declared end of the
    // archive.
    std::string appended = zipArchive({{"a.png", zipPayload}}, {.comment = "0123456789"});
    appended += '!';
    std::string badCentral = good;
    // Turns the last byte of the central header's signature from 2 into 9.
    badCentral[badCentral.find("PK\x01\x02") + 3] = 9;
    // Offset 28 in a central header is the low byte of the name length, which goes from 5 to 255
    // here.
    std::string cutName = good;
    // A name length that runs past the end record.
    cutName[cutName.find("PK\x01\x02") + 28] = static_cast<char>(0xFF);

    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
    };
    // An end record without a comment takes 22 bytes, so 21 cannot hold one. Bit 0 of the flags
    // marks encryption and is refused, while the value 8 is accepted. Names are compared exactly,
    // so "a" and "A" are two entries, but a second "a" is refused.
    const std::vector<Case> cases = {
        {"21 bytes", std::string(21, '\0'), false},
        {"empty end record", zipArchive({}), true},
        {"one entry", good, true},
        {"10-byte comment", zipArchive({{"a.png", zipPayload}}, {.comment = "0123456789"}), true},
        {"byte after the comment", appended, false},
        {"65,535 entries", zipArchive({}, {.total = 0xFFFF}), false},
        {"disk 1", zipArchive({}, {.disk = 1}), false},
        {"directory on disk 1", zipArchive({}, {.directoryDisk = 1}), false},
        {"entries here differ", zipArchive({{"a", "x"}}, {.entriesHere = 0}), false},
        {"directory past the end record", zipArchive({{"a", "x"}}, {.directoryOffset = 0xFFFF}), false},
        {"total beyond the directory", zipArchive({{"a", "x"}}, {.total = 2}), false},
        {"bad central signature", badCentral, false},
        {"name past the end record", cutName, false},
        {"duplicate names", zipArchive({{"a", "x"}, {"a", "y"}}), false},
        {"names differing in case", zipArchive({{"a", "x"}, {"A", "y"}}), true},
        {"name not UTF-8", zipArchive({{"\xC3(", "x"}}), false},
        {"encrypted entry", zipArchive({{.name = "a", .data = "x", .flags = 1}}), false},
        {"other flags", zipArchive({{.name = "a", .data = "x", .flags = 8}}), true},
        {"no end record", std::string(100, 'z'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(zipOpeningFailure(c.bytes), c.opens ? "" : zipDamaged) << c.what;

    EXPECT_TRUE(VuveZirArtworkZIP(zipArchive({})).entries().empty());
    EXPECT_EQ(VuveZirArtworkZIP(zipArchive({{"a", "x"}, {"A", "y"}})).entries().size(), 2u);
}

TEST(VuveZirArtworkZIP, ReadingChecksEveryEntry) {
    std::string truncated = zipArchive({{"a.png", zipPayload}});
    // Declare more compressed bytes than the archive holds (central directory field).
    const std::size_t central = truncated.find("PK\x01\x02");
    // The little-endian compressed size starts at offset 20. Setting its second byte to 0x40 turns
    // 235 (0x00EB) into 16,619 (0x40EB), more than the whole file holds. The directory itself
    // stays well formed, so the archive opens and the failure appears in read().
    truncated[central + 21] = 0x40;

    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
        std::string expected;
    };
    // 67,108,865 is 64 MiB plus one byte. A stored entry whose declared size is 234 instead of 235
    // fails the integrity check, while a deflated one declared as 234 or 236 is reported as
    // damaged. A wrong CRC gives the integrity sentence for both methods.
    const std::vector<Case> cases = {
        {"stored", zipArchive({{"a.png", zipPayload}}), "a.png", "read:" + zipPayload},
        {"deflated", zipArchive({{.name = "a.png", .data = zipPayload, .deflated = true}}), "a.png",
         "read:" + zipPayload},
        {"missing entry", zipArchive({{"a.png", zipPayload}}), "A.png", zipUnsupported},
        {"declared size 0", zipArchive({{.name = "a", .data = ""}}), "a", zipUnsupported},
        {"declared size past 64 MiB",
         zipArchive({{.name = "a", .data = zipPayload, .declaredSize = 67'108'865}}), "a", zipUnsupported},
        {"unsupported method", zipArchive({{.name = "a", .data = zipPayload, .method = 12}}), "a",
         zipUnsupported},
        {"local signature", zipArchive({{.name = "a", .data = zipPayload, .badLocalSignature = true}}), "a",
         zipUnsupported},
        {"data past the end", truncated, "a.png", "The embedded preview is truncated."},
        {"stored size differs",
         zipArchive({{.name = "a",
                      .data = zipPayload,
                      .declaredSize = static_cast<std::uint32_t>(zipPayload.size() - 1)}}),
         "a", zipIntegrity},
        {"stored CRC wrong", zipArchive({{.name = "a", .data = zipPayload, .declaredCrc = 1234}}), "a",
         zipIntegrity},
        {"deflated CRC wrong",
         zipArchive({{.name = "a", .data = zipPayload, .deflated = true, .declaredCrc = 1}}), "a",
         zipIntegrity},
        {"deflated stream longer than declared",
         zipArchive({{.name = "a",
                      .data = zipPayload,
                      .deflated = true,
                      .declaredSize = static_cast<std::uint32_t>(zipPayload.size() - 1)}}),
         "a", "The embedded preview is damaged."},
        {"deflated stream shorter than declared",
         zipArchive({{.name = "a",
                      .data = zipPayload,
                      .deflated = true,
                      .declaredSize = static_cast<std::uint32_t>(zipPayload.size() + 1)}}),
         "a", "The embedded preview is damaged."},
        {"stored data is not deflate", zipArchive({{.name = "a", .data = zipPayload, .method = 8}}), "a",
         "The embedded preview is damaged."},
    };
    for (const Case& c : cases) EXPECT_EQ(zipReading(c.bytes, c.name), c.expected) << c.what;
}

TEST(VuveZirArtworkZIP, EntriesCarryTheirDirectoryFields) {
    const std::string bytes = zipArchive(
        {{"first", "abc"}, {.name = "second", .data = zipPayload, .deflated = true}}, {.comment = "c"});
    const VuveZirArtworkZIP archive(bytes);
    const VuveZirArtworkZIP::Entry& first = archive.entries().at("first");
    // Method 0, 3 compressed and 3 uncompressed bytes, the checksum, and offset 0 because its
    // local header opens the file.
    EXPECT_EQ(first, (VuveZirArtworkZIP::Entry{0, 3, 3, crcOf("abc"), 0}));
    const VuveZirArtworkZIP::Entry& second = archive.entries().at("second");
    EXPECT_EQ(second.method, 8);
    EXPECT_EQ(second.size, zipPayload.size());
    EXPECT_LT(second.compressed, zipPayload.size());
    // The first entry takes a 30-byte local header, 5 bytes for its name and 3 for its data, so
    // the second header begins at 38.
    EXPECT_EQ(second.offset, 30u + 5 + 3);
    EXPECT_EQ(archive.read("second"), zipPayload);
}

}  // namespace VuveZirArtworkZIPTests

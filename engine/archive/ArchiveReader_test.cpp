/*
 * Checks the archive reader against archives built in memory by ArchiveWriter, so no files on disk
 * are needed. Sound archives must come back byte for byte, broken ones must be refused with the
 * right entry and reason, and a small budget must spread the unpacking over several calls.
 * Archives the writer can't produce directly are made by altering finished bytes.
 */
#include "engine/archive/ArchiveReader.h"

#include <gtest/gtest.h>

#include "engine/archive/ArchiveWriter.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// A failed write is reported as a test failure but doesn't stop the test, which goes on with
// whatever `out` holds.
std::vector<std::uint8_t> Zip(const std::vector<ArchiveWriter::Entry>& entries) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(ArchiveWriter::Write(entries, out, error)) << error;
    return out;
}

// The archive with every occurrence of one name replaced by another of the same length, for
// archives libzip refuses to write.
std::vector<std::uint8_t> Renamed(std::vector<std::uint8_t> zip, std::string_view from,
                                  std::string_view to) {
    // A zip holds each name twice, in the entry's local header and in the central directory, so
    // the scan covers the whole buffer. Equal lengths keep the recorded offsets valid.
    for (std::size_t i = 0; i + from.size() <= zip.size(); ++i)
        if (std::equal(from.begin(), from.end(), zip.begin() + i)) std::copy(to.begin(), to.end(), zip.begin() + i);
    return zip;
}

// Covers a deflated file, a stored file and a folder entry in one archive.
TEST(ArchiveReaderTest, ReadsEveryEntryOfASoundArchive) {
    auto zip = Zip({{"manifest.json", Bytes("{}")},
                    {"Textures/", {}},
                    {"Textures/a.png", std::vector<std::uint8_t>(5000, 7)},
                    {"b.txt", Bytes("hello"), /*store=*/true}});
    ArchiveEntries entries;
    ArchiveError error;
    ASSERT_TRUE(ArchiveReader::Read(zip, {}, entries, error)) << error.Message();
    ASSERT_EQ(entries.size(), 3u);  // the folder is left out
    // operator[] would add a missing name, so the count is asserted before it is used.
    EXPECT_EQ(entries["Textures/a.png"], std::vector<std::uint8_t>(5000, 7));
    EXPECT_EQ(entries["b.txt"], Bytes("hello"));
}

TEST(ArchiveReaderTest, TheSameEntriesGiveTheSameBytes) {
    std::vector<ArchiveWriter::Entry> entries = {{"a.txt", Bytes("one")}, {"b/c.txt", Bytes("two")}};
    EXPECT_EQ(Zip(entries), Zip(entries));
}

// The cases reach each stage of a read: the size check on the raw bytes, libzip's own opening, the
// directory walk and the unpacking. An empty entry name means the archive as a whole was refused.
TEST(ArchiveReaderTest, RefusesUnsafeOrDamagedArchivesNamingTheEntry) {
    auto good = Zip({{"a.txt", Bytes("some text that deflates a bit, some text")}});
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2);
    // Stored, so the flipped byte leaves the length alone and only the checksum can reveal it. The
    // 30-byte local header and the five-byte name put the data at offset 35, so byte 60 falls
    // inside its 200 bytes.
    auto corrupt = Zip({{"a.txt", std::vector<std::uint8_t>(200, 'x'), /*store=*/true}});
    corrupt[60] ^= 0xff;  // a byte of the stored data: the checksum no longer fits
    // Each bound is crossed by one case: 101 bytes against 100 per entry, 80 + 80 = 160 against
    // 150 in all, and four entries against three.
    const ArchiveLimits small{.maxEntryBytes = 100, .maxTotalBytes = 150, .maxEntries = 3};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ArchiveLimits limits;
        const char* entry;
        const char* reason;
    } cases[] = {
        {"an entry with \"..\"", Zip({{"Textures/../../evil.png", Bytes("x")}}), {},
         "Textures/../../evil.png", "a path that leaves the archive"},
        {"an absolute path", Zip({{"/etc/passwd", Bytes("x")}}), {}, "/etc/passwd", "an absolute path"},
        {"a drive", Zip({{"C:/x.txt", Bytes("x")}}), {}, "C:/x.txt", "a path with a drive"},
        {"a backslash", Zip({{"a\\..\\b.txt", Bytes("x")}}), {}, "a\\..\\b.txt", "a backslash"},
        {"an empty part", Zip({{"a//b.txt", Bytes("x")}}), {}, "a//b.txt", "an empty path part"},
        {"a link", Zip({{"link", Bytes("/etc/passwd"), false, /*symlink=*/true}}), {}, "link",
         "a symbolic link"},
        {"two entries of one name", Renamed(Zip({{"a.txt", Bytes("1")}, {"b.txt", Bytes("2")}}), "b.txt", "a.txt"), {}, "",
         "(File already exists)"},  // libzip's own check comes first
        {"an oversized entry", Zip({{"big.bin", std::vector<std::uint8_t>(101, 0)}}), small, "big.bin",
         "too large (101 bytes, at most 100)"},
        {"too much in all", Zip({{"a", std::vector<std::uint8_t>(80, 0)}, {"b", std::vector<std::uint8_t>(80, 0)}}),
         small, "b", "the entries unpack to more than 150 bytes"},
        {"too many entries", Zip({{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}}), small, "",
         "more than 3 entries"},
        {"a truncated file", truncated, {}, "", "not a zip archive, or truncated or damaged"},
        {"no zip at all", Bytes("PK? no, just text"), {}, "", "not a zip archive"},
        {"a damaged entry", corrupt, {}, "a.txt", "damaged"},
        {"a file over the size limit", good, {.maxArchiveBytes = 10}, "", "larger than 10 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveEntries entries;
        ArchiveError error;
        EXPECT_FALSE(ArchiveReader::Read(c.bytes, c.limits, entries, error));
        EXPECT_EQ(error.entry, c.entry);
        // Only a part of the reason is compared, since some messages end in libzip's own wording.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
    }
}

// With three files of 1000 bytes and a budget of 1500, the first file brings the spending to 1001,
// and 1001 + 1000 is over the budget, so each call unpacks one file. The first call therefore
// leaves progress at 1000 / 3000, and the third reports done.
TEST(ArchiveReaderTest, ExtractsInBudgetedSteps) {
    auto zip = Zip({{"a", std::vector<std::uint8_t>(1000, 1)}, {"b", std::vector<std::uint8_t>(1000, 2)},
                    {"c", std::vector<std::uint8_t>(1000, 3)}});
    ArchiveReader reader;
    ArchiveError error;
    ASSERT_TRUE(reader.Open(zip, {}, error));
    EXPECT_EQ(reader.progress(), 0.0f);
    bool done = false;
    ASSERT_TRUE(reader.Extract(1500, done, error));  // whole entries within the budget
    EXPECT_FALSE(done);
    EXPECT_NEAR(reader.progress(), 1 / 3.0f, 1e-6f);
    ASSERT_TRUE(reader.Extract(1500, done, error));
    ASSERT_TRUE(reader.Extract(1500, done, error));
    EXPECT_TRUE(done);
    EXPECT_EQ(reader.progress(), 1.0f);
    EXPECT_EQ(reader.TakeEntries().size(), 3u);
}

}  // namespace
}  // namespace Engine

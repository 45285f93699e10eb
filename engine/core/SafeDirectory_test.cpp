/*
 * Runs SafeDirectory and SafeFile on a real folder tree and checks both the result of a call and
 * what is left on disk. The fixture opens a chosen folder through OpenChosen; the tests then plant
 * links, a FIFO or plain files in the tree with direct file system calls and run the operations on
 * it. Results are mostly read back through plain streams rather than through the class under test.
 * A text kept in the sibling folder shows whether an operation escaped through a link.
 */
#include "engine/core/SafeDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/SafeFile.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The stream follows links and gives an empty string for a file it cannot open, so comparing with
// "keep" also fails if the file was deleted.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// lstat describes a link itself, not its target. The mask drops the file type bits and keeps
// permissions, setuid, setgid and sticky: 0100640 becomes 0640.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// A chosen folder ("inside") beside a folder that must never be touched ("outside"), with an
// "outside/secret.txt" that planted links point at.
class SafeDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(inside());
        fs::create_directories(outside());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test begins.
        std::ofstream(secret()) << "keep";
        std::string error;
        dir = SafeDirectory::OpenChosen(inside(), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use dir
        // without a null check.
        ASSERT_TRUE(dir) << error;
    }
    fs::path inside() const { return tmp.path() / "inside"; }
    fs::path outside() const { return tmp.path() / "outside"; }
    fs::path secret() const { return outside() / "secret.txt"; }

    // Members are destroyed in reverse order, so dir, declared after tmp, closes its folder before
    // tmp goes.
    Testing::TempDeviceRoot tmp;
    std::unique_ptr<SafeDirectory> dir;
    std::string error;
};

TEST_F(SafeDirectoryTest, PlantedLinksAreNeverFollowed) {
    fs::create_symlink(secret(), inside() / "file.txt");
    fs::create_directory_symlink(outside(), inside() / "sub");

    // A write replaces the link itself; the file it pointed at is untouched.
    ASSERT_TRUE(dir->WriteAtomic("file.txt", "new", 3, error)) << error;
    EXPECT_EQ(Slurp(secret()), "keep");
    EXPECT_FALSE(fs::is_symlink(inside() / "file.txt"));
    EXPECT_EQ(Slurp(inside() / "file.txt"), "new");

    // The write above left a regular file here, and create_symlink fails on an existing name, so
    // it must go before the link is planted again for the refusals below.
    fs::remove(inside() / "file.txt");
    fs::create_symlink(secret(), inside() / "file.txt");
    // Each operation must return false and leave a message in the fixture's error that contains
    // the given reason, so a refusal for some other cause does not pass.
    struct Case {
        const char* name;
        std::function<bool()> op;
        const char* reason;
    } cases[] = {
        {"refused write", [&] { return dir->WriteAtomic("file.txt", "x", 1, error, true); },
         "refusing to write through a symbolic link"},
        {"append", [&] { return dir->Append("file.txt", "x", error); }, "is a symbolic link"},
        {"exclusive create", [&] { return dir->WriteNew("file.txt", "x", 1, error); }, "exists"},
        {"read",
         [&] {
             std::string out;
             return dir->Read("file.txt", 100, out, error);
         },
         "is a symbolic link"},
        {"enter a linked folder", [&] { return dir->Folder("sub", false, error) != nullptr; },
         "is a symbolic link"},
        {"create below a linked folder",
         [&] { return dir->Folder("sub/Vantrix", true, error) != nullptr; }, "is a symbolic link"},
        {"a name with a slash", [&] { return dir->WriteAtomic("sub/x", "x", 1, error); },
         "is not a name of one folder entry"},
        {"dot dot", [&] { return dir->Folder("../outside", true, error) != nullptr; },
         "is not a name of one folder entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(c.op());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Slurp(secret()), "keep");
    EXPECT_EQ(fs::directory_iterator(outside())->path(), secret()) << "nothing made outside";

    // Removing a tree removes the links in it, not what they point at.
    ASSERT_TRUE(dir->Folder("tree/deep", true, error)) << error;
    // The link sits two levels down, so the removal has to descend through real folders before it
    // meets it.
    fs::create_directory_symlink(outside(), inside() / "tree" / "deep" / "out");
    ASSERT_TRUE(dir->RemoveTree("tree", error)) << error;
    EXPECT_FALSE(fs::exists(inside() / "tree"));
    EXPECT_EQ(Slurp(secret()), "keep");
}

TEST_F(SafeDirectoryTest, WritesAreWholeUniqueAndKeepTheTargetsMode) {
    ASSERT_TRUE(dir->WriteAtomic("a.txt", "one", 3, error)) << error;
    // Only the owner's bits are compared, because the umask decides the rest: 022 gives 0644 and
    // 077 gives 0600, and both pass.
    EXPECT_EQ(ModeOf(inside() / "a.txt") & 0600, 0600u);
    ::chmod((inside() / "a.txt").c_str(), 0640);
    ASSERT_TRUE(dir->WriteAtomic("a.txt", "two", 3, error)) << error;
    // 0640 differs from the 0600 of the temporary file and, under the common umask 022, from the
    // 0644 of a new file, so it must come from the replaced file.
    EXPECT_EQ(ModeOf(inside() / "a.txt"), 0640u) << "the replaced file's mode is kept";
    EXPECT_EQ(Slurp(inside() / "a.txt"), "two");

    // Two writers of one name at once (two runs sharing --out) never share a temporary file:
    // the result is one writer's whole text.
    const std::string a(200000, 'a'), b(200000, 'b');
    // Each thread has its own error string, since sharing the fixture's would be a data race. Each
    // text repeats one letter, so a mixture of the two would equal neither.
    std::thread t1([&] {
        std::string e;
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(dir->WriteAtomic("shared", a.data(), a.size(), e));
    });
    std::thread t2([&] {
        std::string e;
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(dir->WriteAtomic("shared", b.data(), b.size(), e));
    });
    t1.join();
    t2.join();
    const std::string result = Slurp(inside() / "shared");
    EXPECT_TRUE(result == a || result == b);
    // List returns sorted names and the comparison is exact, so a leftover temporary file would
    // show up as an extra entry.
    EXPECT_EQ(dir->List(false), (std::vector<std::string>{"a.txt", "shared"}))
        << "no temporary file is left behind";
}

TEST_F(SafeDirectoryTest, ReadsTakeRegularFilesWithinTheLimit) {
    // Nobody opens the other end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo((inside() / "fifo").c_str(), 0600), 0);
    std::ofstream(inside() / "big") << std::string(100, 'x');
    std::string out;
    EXPECT_FALSE(dir->Read("fifo", 100, out, error)) << "a FIFO must not block the read";
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(dir->Append("fifo", "x", error));
    // The limit is inclusive: the 100-byte file is refused at 99 and accepted at 100.
    EXPECT_FALSE(dir->Read("big", 99, out, error));
    EXPECT_NE(error.find("is larger than 99 bytes"), std::string::npos) << error;
    EXPECT_TRUE(dir->Read("big", 100, out, error)) << error;
    EXPECT_EQ(out.size(), 100u);
    EXPECT_EQ(dir->Stat("fifo").kind, EntryKind::Other);
    EXPECT_EQ(dir->Stat("missing").kind, EntryKind::Missing);
}

TEST_F(SafeDirectoryTest, OpenRefusesLinksOnThePathOpenChosenFollowsThem) {
    fs::create_directory_symlink(inside(), tmp.path() / "alias");
    EXPECT_FALSE(SafeDirectory::Open((tmp.path() / "alias").string(), error));
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    auto chosen = SafeDirectory::OpenChosen(tmp.path() / "alias", error);
    ASSERT_TRUE(chosen) << error;
    EXPECT_TRUE(chosen->WriteNew("via-alias", "x", 1, error)) << error;
    // The file was made through the alias but is looked up by the real path, which shows that both
    // names lead to one folder.
    EXPECT_TRUE(fs::exists(inside() / "via-alias"));
}

TEST_F(SafeDirectoryTest, SafeFileWritesIntoTheChosenFolderOnly) {
    fs::create_symlink(secret(), inside() / "frame.png");
    // A link at the target is replaced by the rename, while the append below has to open the
    // existing entry and so fails on a link.
    ASSERT_TRUE(SafeFile::WriteAtomic(inside() / "frame.png", std::string_view("png")));
    EXPECT_EQ(Slurp(secret()), "keep");
    fs::create_symlink(secret(), inside() / "kvar.log");
    EXPECT_FALSE(SafeFile::Append(inside() / "kvar.log", "line\n"));
    EXPECT_EQ(Slurp(secret()), "keep");
    // The first call creates the file, and the second must add to it rather than truncate it.
    ASSERT_TRUE(SafeFile::Append(inside() / "real.log", "a\n"));
    ASSERT_TRUE(SafeFile::Append(inside() / "real.log", "b\n"));
    EXPECT_EQ(Slurp(inside() / "real.log"), "a\nb\n");
}

}  // namespace
}  // namespace Engine

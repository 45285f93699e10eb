/*
 * Checks the saved files byte by byte and cell by cell in a temporary folder that stands in for
 * the phone's storage. The CSV tests write lines for bodies with differing points and look each
 * value up by its header name, so a shifted column can't go unnoticed. Others cover refused body
 * counts, raw files sharing a stamp, symbolic links in the way and the stamp's format. Content is
 * read back through the host's file system, independently of the code that wrote it.
 */
#include "sdk/dadorira/sample/BodyDataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

using Platform::DaDorira::ARCoordinateSystemType;
using Platform::DaDorira::BodySkeletonPoint;
using Platform::DaDorira::BodySkeletonPointName;
using Body = SkeletonCsv::Body;

// Ends in "/", because BodyDataFiles joins folder and file name without adding one.
constexpr const char* kFolder = "/storage/emulated/0/Android/data/com.kvar.ar/files/bodydata/";

// A comma at the end yields no empty last cell: "a,b," gives two cells. The counts below rely on
// this, as the header ends in a comma.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) out.push_back(cell);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) out.push_back(line);
    return out;
}

// A tracked body reporting only the points given (type, x, y, z), all with both flags set.
Body Reporting(ARCoordinateSystemType coordinates,
               std::initializer_list<std::pair<BodySkeletonPointName, Engine::Vector3>> points) {
    // Points not listed stay out of the skeleton altogether. For those listed, x and y also serve
    // as the 2D position, so one list suits both coordinate systems.
    Body body{.tracking = true, .coordinates = coordinates, .skeleton = {}};
    for (const auto& [name, p] : points)
        body.skeleton[name] = BodySkeletonPoint{true, Engine::Vector2{p.x, p.y}, true, p};
    return body;
}

class BodyDataFilesTest : public ::testing::Test {
protected:
    std::string ReadHost(const std::string& phonePath) {
        std::ifstream in(root.Host(phonePath), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Phone paths are mapped into this temporary root, and each test gets a fresh one, so no CSV
    // from another test decides whether a header is written.
    Engine::Testing::TempDeviceRoot root;
    BodyDataFiles files{kFolder};
};

TEST(SkeletonCsv, HeaderNamesAllPointsOfBothBodiesInEnumerationOrder) {
    const std::string header = SkeletonCsv::Header();
    ASSERT_EQ(header.substr(header.size() - 2), ",\n");
    const auto cells = Split(header.substr(0, header.size() - 1));
    // The time stamp plus 2 bodies of 23 points with 3 coordinates, 139 cells in all. Body 0 fills
    // cells 1 to 69, so body 1 starts at 70.
    ASSERT_EQ(cells.size(), 1u + 2 * 23 * 3);
    EXPECT_EQ(cells[0], "Timestamp");
    EXPECT_EQ(cells[1], "0_Head_Top_X");
    EXPECT_EQ(cells[3], "0_Head_Top_Z");
    EXPECT_EQ(cells[4], "0_Neck_X");
    EXPECT_EQ(cells[69], "0_Left_Toe_Z");
    EXPECT_EQ(cells[70], "1_Head_Top_X");
    EXPECT_EQ(cells.back(), "1_Left_Toe_Z");
}

// Saves whose bodies report other sets of points, other coordinate systems or no tracking
// keep every value under its own header column.
TEST_F(BodyDataFilesTest, LinesKeepTheHeadersColumnsWhateverPointsTheBodiesReport) {
    const Body neckOnly = Reporting(ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA,
                                    {{BodySkeletonPointName::Neck, {0.5f, 1.25f, -2}}});
    // Image points have no depth, so the z of 9 is there to be dropped: the cases expect 0 in that
    // column. The toe is listed before the head to show that the order of listing doesn't matter.
    const Body toeAndHead = Reporting(ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_2D_IMAGE,
                                      {{BodySkeletonPointName::Left_Toe, {320, 470, 9}},
                                       {BodySkeletonPointName::Head_Top, {300, 12, 9}}});
    Body lost = neckOnly;
    lost.tracking = false;
    Body flagsClear = neckOnly;
    // The 2D flag stays set, but camera coordinates need the 3D one, so this body's neck must come
    // out as 0.
    flagsClear.skeleton[BodySkeletonPointName::Neck].exists3D = false;

    files.AppendSkeletons("s1", std::vector<Body>{neckOnly, toeAndHead});
    files.AppendSkeletons("s2", std::vector<Body>{toeAndHead, lost});
    files.AppendSkeletons("s3", std::vector<Body>{flagsClear, neckOnly});
    const auto lines = Lines(ReadHost(std::string(kFolder) + "skeleton.csv"));
    ASSERT_EQ(lines.size(), 4u) << "one header, three lines";
    const auto header = Split(lines[0]);
    // An unknown name gives the header's size, which the ASSERT_LT below catches before it is used
    // as an index.
    auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    struct Case {
        int line;
        const char* column;
        const char* value;
    } cases[] = {
        {1, "0_Neck_X", "0.5"},     {1, "0_Neck_Y", "1.25"},    {1, "0_Neck_Z", "-2"},
        {1, "0_Head_Top_X", "0"},   {1, "1_Head_Top_X", "300"}, {1, "1_Head_Top_Z", "0"},
        {1, "1_Left_Toe_Y", "470"}, {1, "1_Neck_X", "0"},       {2, "0_Left_Toe_X", "320"},
        {2, "0_Neck_X", "0"},       {2, "1_Neck_X", "0"},       {2, "1_Neck_Y", "0"},
        {3, "0_Neck_X", "0"},       {3, "1_Neck_Y", "1.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + c.column);
        const auto cells = Split(lines[static_cast<std::size_t>(c.line)]);
        ASSERT_EQ(cells.size(), header.size());
        ASSERT_LT(column(c.column), header.size());
        EXPECT_EQ(cells[column(c.column)], c.value);
    }
    EXPECT_EQ(Split(lines[2])[0], "s2");
}

TEST_F(BodyDataFilesTest, AnythingButTwoBodiesWritesNothing) {
    const Body one = Reporting(ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA, {});
    // Counts of 0, 1 and 3 lie on both sides of the required two. The file must be absent after
    // each, so not even a header may be written.
    for (const auto& bodies : {std::vector<Body>{}, std::vector<Body>{one}, std::vector<Body>{one, one, one}}) {
        SCOPED_TRACE(bodies.size());
        EXPECT_THROW(files.AppendSkeletons("s", bodies), std::runtime_error);
        EXPECT_FALSE(Engine::DeviceFiles::Exists(std::string(kFolder) + "skeleton.csv"));
    }
}

TEST_F(BodyDataFilesTest, RawFramesAreLittleEndianAndASecondSaveInTheSameMillisecondKeepsTheFirst) {
    const std::string first = files.WriteRaw("20260101-120000123", {1, -2, 0x1234});
    const std::string second = files.WriteRaw("20260101-120000123", {7});
    EXPECT_EQ(first, std::string(kFolder) + "20260101-120000123.raw");
    EXPECT_EQ(second, std::string(kFolder) + "20260101-120000123_1.raw");
    // The length is given because the bytes include zeros, at which a plain string literal would
    // end. The samples 1, -2 and 0x1234 become 01 00, fe ff and 34 12.
    EXPECT_EQ(ReadHost(first), std::string("\x01\x00\xfe\xff\x34\x12", 6));
    EXPECT_EQ(ReadHost(second), std::string("\x07\x00", 2));
}

// A link planted where the folder or the CSV belongs is never followed: the save fails and
// the link's target stays as it was.
TEST_F(BodyDataFilesTest, PlantedLinksAreRefusedAndTheirTargetsUntouched) {
    namespace fs = std::filesystem;
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    // The trailing slash is removed so that the path names the folder's own entry, where the link
    // is to be placed.
    const fs::path folder = root.Host(std::string(kFolder).substr(0, std::string(kFolder).size() - 1));
    fs::create_directories(folder.parent_path());
    fs::create_directory_symlink(outside, folder);
    EXPECT_THROW(files.WriteRaw("s", {1, 2}), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(outside));

    // Removes the link itself, not the folder it points to. A real folder then takes its place, so
    // the second half tests a link at the CSV alone.
    fs::remove(folder);
    fs::create_directories(folder);
    std::ofstream(outside / "victim.csv") << "keep";
    fs::create_symlink(outside / "victim.csv", folder / "skeleton.csv");
    // Two bodies pass the count check, so the exception has to come from the write.
    const Body body = Reporting(ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA, {});
    EXPECT_THROW(files.AppendSkeletons("s", std::vector<Body>{body, body}), std::runtime_error);
    std::ifstream in(outside / "victim.csv");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep");
}

TEST(BodyDataFilesStamp, IsLocalTimeToTheMillisecond) {
    std::tm local{};
    // The tm fields count years from 1900 and months from 0, so 11 is December. With tm_isdst at
    // -1, mktime works out for itself whether summer time applies.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 30;
    local.tm_hour = 21;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    // The moment is built from local time, so the expected text is the same in every time zone.
    // The 42 ms must appear as "042".
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(42);
    EXPECT_EQ(BodyDataFiles::Stamp(when), "20261230-210509042");
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample

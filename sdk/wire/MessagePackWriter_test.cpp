#include "sdk/wire/MessagePackWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <msgpack.hpp>
#include <string>
#include <vector>

namespace Vantrix::V0::Wire {
namespace {

std::vector<std::uint8_t> Bytes(const msgpack::sbuffer& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.data()),
            reinterpret_cast<const std::uint8_t*>(b.data()) + b.size()};
}

// Every form the writer picks, at both sides of each boundary, must be the one the reference
// packer picks, byte for byte: peers decode our records with their own MessagePack libraries.
TEST(MessagePackWriter, PicksTheReferencePackersFormAtEveryBoundary) {
    const std::int64_t ints[] = {0, 1, 127, 128, 255, 256, 65535, 65536, 4294967295LL,
                                 4294967296LL, std::numeric_limits<std::int64_t>::max(), -1, -32,
                                 -33, -128, -129, -32768, -32769, -2147483648LL, -2147483649LL,
                                 std::numeric_limits<std::int64_t>::min()};
    auto expectSame = [](auto value, auto write, auto pack) {
        MessagePackWriter writer;
        (writer.*write)(value);
        msgpack::sbuffer ref;
        msgpack::packer<msgpack::sbuffer> packer(ref);
        (packer.*pack)(value);
        EXPECT_EQ(writer.TakeBytes(), Bytes(ref)) << value;
    };
    for (const std::int64_t v : ints)
        expectSame(v, &MessagePackWriter::WriteInt, &msgpack::packer<msgpack::sbuffer>::pack_int64);
    const std::uint64_t uints[] = {0, 127, 128, 255, 256, 65535, 65536, 4294967295ULL,
                                   4294967296ULL, std::numeric_limits<std::uint64_t>::max()};
    for (const std::uint64_t v : uints)
        expectSame(v, &MessagePackWriter::WriteUInt,
                   &msgpack::packer<msgpack::sbuffer>::pack_uint64);
    // Lengths and counts: texts, binaries, arrays and maps (more than the first 256 bytes of
    // room, so growing is covered too).
    for (const std::uint32_t n : {0u, 15u, 16u, 31u, 32u, 255u, 256u, 65535u, 65536u}) {
        const std::string text(n, 'k');
        const std::vector<std::uint8_t> blob(n, 0x5a);
        MessagePackWriter writer;
        writer.WriteString(text);
        writer.WriteBinary(blob);
        writer.WriteArrayHeader(n);
        writer.WriteMapHeader(n);
        writer.WriteNil();
        writer.WriteBool(true);
        writer.WriteBool(false);
        msgpack::sbuffer ref;
        msgpack::packer<msgpack::sbuffer> packer(ref);
        packer.pack_str(n).pack_str_body(text.data(), n);
        packer.pack_bin(n).pack_bin_body(reinterpret_cast<const char*>(blob.data()), n);
        packer.pack_array(n).pack_map(n).pack_nil().pack_true().pack_false();
        EXPECT_EQ(writer.TakeBytes(), Bytes(ref)) << n;
    }
}

TEST(MessagePackWriter, FloatsKeepTheirWidthAndPaddedRawCopiesOnlyItsSize) {
    MessagePackWriter writer;
    writer.WriteFloat32(2.0f);
    writer.WriteFloat64(-0.5);
    // A 3-byte run read from a padded table: the padding never reaches the output.
    std::uint8_t table[3 + MessagePackWriter::kPaddedRaw] = {0xa2, 'i', 'd'};
    for (std::size_t i = 3; i < sizeof(table); ++i) table[i] = 0xee;
    writer.WriteRawPadded(table, 3);
    writer.WriteNil();
    const std::vector<std::uint8_t> expected = {0xca, 0x40, 0x00, 0x00, 0x00, 0xcb, 0xbf, 0xe0,
                                                0, 0, 0, 0, 0, 0, 0xa2, 'i', 'd', 0xc0};
    EXPECT_EQ(writer.TakeBytes(), expected);
}

}  // namespace
}  // namespace Vantrix::V0::Wire

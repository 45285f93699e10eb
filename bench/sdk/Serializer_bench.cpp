// Pack + Unpack of a ten-member record through the serializer, against the same map written
// and read with msgpack-cxx by hand.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/RatioReporter.h"
#include "sdk/wire/RecordMacros.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"

namespace Vantrix::V0::Bench {

using namespace Wire;

// clang-format off
KVAR_NESTED_RECORD(TenMembers,
    ((std::int32_t, width, "width", 640),
     (std::int32_t, height, "height", 480),
     (std::int32_t, stride, "stride_bytes", 1280),
     (float, fx, "fx", 512.25f),
     (float, fy, "fy", 511.75f),
     (bool, enabled, "enabled", true),
     (std::int64_t, id, "id", 1234567890123),
     (Text, name, "name", "depth camera"),
     (Text, format, "pixel_format", "z16"),
     (std::uint32_t, flags, "flags", 300)));
KVAR_SELF_FORMATTED(Ref<TenMembers>, TenMembersFormatter);
// clang-format on

struct Plain {
    // The values repeat the defaults of TenMembers, so both sides encode the same content. A
    // change to one has to be made in the other, or the ratio compares different work.
    std::int32_t width = 640, height = 480, stride = 1280;
    float fx = 512.25f, fy = 511.75f;
    bool enabled = true;
    std::int64_t id = 1234567890123;
    std::string name = "depth camera", format = "z16";
    std::uint32_t flags = 300;
};

// A msgpack string is a header with the length followed by the bytes, so both calls are needed,
// with the same size.
void PackKey(msgpack::packer<msgpack::sbuffer>& packer, std::string_view key) {
    packer.pack_str(static_cast<std::uint32_t>(key.size()));
    packer.pack_str_body(key.data(), static_cast<std::uint32_t>(key.size()));
}

msgpack::sbuffer PackByHand(const Plain& p) {
    // The record takes 117 bytes (1 for the map header, 67 for keys, 49 for values), so the buffer
    // does not have to grow while packing.
    msgpack::sbuffer buffer(256);
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    // The map header announces the number of pairs before any is written. It must equal the number
    // of key and value lines below, so an eleventh member needs an 11 here.
    packer.pack_map(10);
    PackKey(packer, "width"), packer.pack_int32(p.width);
    PackKey(packer, "height"), packer.pack_int32(p.height);
    PackKey(packer, "stride_bytes"), packer.pack_int32(p.stride);
    PackKey(packer, "fx"), packer.pack_float(p.fx);
    PackKey(packer, "fy"), packer.pack_float(p.fy);
    PackKey(packer, "enabled"), packer.pack(p.enabled);
    PackKey(packer, "id"), packer.pack_int64(p.id);
    PackKey(packer, "name"), packer.pack(p.name);
    PackKey(packer, "pixel_format"), packer.pack(p.format);
    PackKey(packer, "flags"), packer.pack_uint32(p.flags);
    return buffer;
}

// Matches by key, so the order of the pairs does not matter. An unknown key is ignored, a missing
// one leaves the default in Plain, and of two equal keys the later wins. The input must be a map
// with string keys, as PackByHand writes it.
Plain UnpackByHand(const char* data, std::size_t size) {
    Plain p;
    // The handle owns the decoded objects, and the key views below point into data that depends on
    // it, so it has to live until the loop is done.
    const msgpack::object_handle handle = msgpack::unpack(data, size);
    const msgpack::object& map = handle.get();
    for (std::uint32_t i = 0; i < map.via.map.size; ++i) {
        const auto& kv = map.via.map.ptr[i];
        const std::string_view key(kv.key.via.str.ptr, kv.key.via.str.size);
        if (key == "width")
            kv.val.convert(p.width);
        else if (key == "height")
            kv.val.convert(p.height);
        else if (key == "stride_bytes")
            kv.val.convert(p.stride);
        else if (key == "fx")
            kv.val.convert(p.fx);
        else if (key == "fy")
            kv.val.convert(p.fy);
        else if (key == "enabled")
            kv.val.convert(p.enabled);
        else if (key == "id")
            kv.val.convert(p.id);
        else if (key == "name")
            kv.val.convert(p.name);
        else if (key == "pixel_format")
            kv.val.convert(p.format);
        else if (key == "flags")
            kv.val.convert(p.flags);
    }
    return p;
}

void SerializerPackUnpack(benchmark::State& state) {
    // The resolvers are registered before the serializer is first used, and outside the timed
    // loop.
    ResolverRegister::Initialize();
    const Serializer& serializer = Serializer::Instance();
    const TenMembers record;
    for (auto _ : state) {
        const auto bytes = serializer.Pack(record);
        auto back = serializer.Unpack<TenMembers>(bytes);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(SerializerPackUnpack);

void MsgpackByHandPackUnpack(benchmark::State& state) {
    const Plain plain;
    for (auto _ : state) {
        // Packing and unpacking are timed together, as in SerializerPackUnpack, and a new buffer
        // is allocated in every iteration.
        const auto buffer = PackByHand(plain);
        auto back = UnpackByHand(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(MsgpackByHandPackUnpack);

}  // namespace Vantrix::V0::Bench

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    // The names are those of the functions without their namespace, as BENCHMARK registers them.
    // The goal of 1.0 asks the serializer to be no slower than the code written by hand.
    reporter.PrintRatio("serializer_pack_unpack_vs_msgpack", "SerializerPackUnpack",
                        "MsgpackByHandPackUnpack", 1.0);
    benchmark::Shutdown();
    return 0;
}

// Every entry of every module's lookup table, generated from the tables' type lists: a value
// with something in each member is encoded, decoded and compared member by member, and the
// record-wide decoding rules are checked on it (absent keys give zero values, an unknown entry
// is skipped whole, a repeated key keeps its later value). The records that nest a generic
// value (which has no codec) must fail as the resolver chain stands, and only those.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "sdk/color/ColorProperties.h"
#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/wire/FormatterNotRegisteredException.h"
#include "sdk/resolvers/QuillbexResolver.h"
#include "sdk/wire/ResolverChain.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/TypeName.h"
#include "sdk/resolvers/VantrixColorResolver.h"
#include "sdk/resolvers/VantrixCoordinateResolver.h"
#include "sdk/resolvers/VantrixHandResolver.h"
#include "sdk/resolvers/VantrixMeshResolver.h"
#include "sdk/resolvers/VantrixPlanesResolver.h"
#include "sdk/resolvers/VantrixResolver.h"
#include "sdk/resolvers/VantrixSlamResolver.h"
#include "sdk/resolvers/VantrixTofResolver.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/resolvers/testing/RecordSamples.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/mesh/MeshProperties.h"
#include "sdk/plane/PlaneProperties.h"
#include "sdk/quillbex/QuillbexRecords.h"
#include "sdk/slam/SlamProperties.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0 {
namespace {

using Testing::HexBytes;
using Testing::IsDict;
using Testing::IsList;
using Testing::IsRef;
using Testing::MembersEqual;
using Testing::Sample;
using Testing::ToHex;
using Testing::ZeroMembers;
using Bytes = std::vector<std::uint8_t>;

// A map of count entries made of the entries (keys and values) of the given encoded maps,
// in order. Records have at most 15 members, so each given map has a one-byte header.
Bytes MapOf(std::size_t count, std::initializer_list<const Bytes*> maps,
            const Bytes& leading = {}) {
    Bytes out;
    if (count < 16) {
        out.push_back(static_cast<std::uint8_t>(0x80 + count));
    } else {
        out = {0xDE, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
    }
    out.insert(out.end(), leading.begin(), leading.end());
    for (const Bytes* map : maps) out.insert(out.end(), map->begin() + 1, map->end());
    return out;
}

// An entry that no record knows, whose value nests a map and an array.
const Bytes kUnknownEntry = HexBytes("AA 'notAMember' 82 A1 'a' 92 01 81 A1 'b' C0 A1 'c' 90");

template <class T>
struct IsGenericValue : std::false_type {};
template <class T>
struct IsGenericValue<Quillbex::Vector3<T>> : std::true_type {};
template <class T>
struct IsGenericValue<Quillbex::Quaternion<T>> : std::true_type {};
template <class T>
struct IsGenericValue<Quillbex::Matrix<T>> : std::true_type {};
template <class T>
struct IsGenericValue<Quillbex::Scalar<T>> : std::true_type {};

// Whether a member of type T holds a generic value somewhere inside.
template <class T>
constexpr bool NestsGenericValue() {
    if constexpr (IsRef<T>::value) {
        return NestsGenericValue<typename IsRef<T>::Element>();
    } else if constexpr (IsList<T>::value) {
        return NestsGenericValue<typename IsList<T>::Element>();
    } else if constexpr (IsDict<T>::value) {
        return NestsGenericValue<typename IsDict<T>::Value>();
    } else if constexpr (Wire::Record<T>) {
        using Members = decltype(T::WireMembers());
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return (NestsGenericValue<typename std::tuple_element_t<I, Members>::Member>() || ...);
        }
        (std::make_index_sequence<std::tuple_size_v<Members>>{});
    } else {
        return IsGenericValue<T>::value;
    }
}

class PropertyRecordRoundTripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }

    template <class T>
    void RoundTrip() {
        SCOPED_TRACE(std::string(Wire::TypeName<T>()));
        const Serializer& serializer = Serializer::Instance();
        if constexpr (Wire::Record<T>) {
            const T record = Sample<T>(1);
            if constexpr (NestsGenericValue<T>()) {
                EXPECT_THROW(serializer.Pack(record), Wire::FormatterNotRegisteredException);
                // Without the nested entries nothing needs the missing codec.
                EXPECT_NO_THROW(serializer.Unpack<T>(HexBytes("80")));
            } else {
                const std::size_t count = std::tuple_size_v<decltype(T::WireMembers())>;
                const T zero = ZeroMembers<T>();
                const Bytes bytes = serializer.Pack(record);
                const Bytes zeroBytes = serializer.Pack(zero);
                ASSERT_EQ(bytes[0], 0x80 + count);
                ExpectDecodesTo(bytes, record, "the record");
                ExpectDecodesTo(HexBytes("80"), zero, "no keys: zero values");
                ExpectDecodesTo(MapOf(count + 1, {&bytes}, kUnknownEntry), record,
                                "an unknown entry first");
                ExpectDecodesTo(MapOf(2 * count, {&zeroBytes, &bytes}), record,
                                "every key twice, the record's entries last");
                ExpectDecodesTo(MapOf(2 * count, {&bytes, &zeroBytes}), zero,
                                "every key twice, the zero entries last");
            }
        } else {
            // Enumerations and collections, as table entries of their own.
            for (int seed : {0, 1}) {
                const T value = Sample<T>(seed);
                const auto bytes = serializer.Pack(value);
                EXPECT_TRUE(MembersEqual(serializer.Unpack<T>(bytes), value)) << ToHex(bytes);
            }
        }
    }

    // bytes decode to a T equal to expected in every wire member, with T's own key, and encode
    // back as expected does.
    template <class T>
    static void ExpectDecodesTo(const Bytes& bytes, const T& expected, const char* what) {
        SCOPED_TRACE(what);
        const Serializer& serializer = Serializer::Instance();
        const auto decoded = serializer.Unpack<T>(bytes);
        if constexpr (Wire::ClassRecord<T>) {
            ASSERT_NE(decoded, nullptr);
            EXPECT_TRUE(MembersEqual(*decoded, expected)) << ToHex(bytes);
            EXPECT_EQ(ToHex(serializer.Pack(*decoded)), ToHex(serializer.Pack(expected)));
            if constexpr (std::is_base_of_v<Quillbex::IBaseProperty, T>) {
                EXPECT_EQ(decoded->Key(), T().Key());
            }
        } else {
            EXPECT_TRUE(MembersEqual(decoded, expected)) << ToHex(bytes);
            EXPECT_EQ(ToHex(serializer.Pack(decoded)), ToHex(serializer.Pack(expected)));
        }
    }

    template <class Resolver, class... T>
    void RoundTripTable(Wire::LookupTable<T...> table) {
        SCOPED_TRACE(std::string(Wire::TypeName<Resolver>()));
        // A repeated entry would leave the table short of its size.
        EXPECT_EQ(Resolver().Table().Size(), decltype(table)::Size);
        (RoundTrip<T>(), ...);
    }
};

TEST_F(PropertyRecordRoundTripTest, EveryLookupTableEntryTravelsBothWays) {
    RoundTripTable<VantrixResolver>(CoreLookupTable{});
    RoundTripTable<VantrixColorResolver>(Color::ColorLookupTable{});
    RoundTripTable<VantrixCoordinateResolver>(Coordinate::CoordinateLookupTable{});
    RoundTripTable<VantrixMeshResolver>(Mesh::MeshLookupTable{});
    RoundTripTable<VantrixHandResolver>(Hand::HandLookupTable{});
    RoundTripTable<VantrixPlanesResolver>(Plane::PlaneLookupTable{});
    RoundTripTable<VantrixTofResolver>(Tof::TofLookupTable{});
    RoundTripTable<QuillbexResolver>(Quillbex::QuillbexLookupTable{});
    RoundTripTable<VantrixSlamResolver>(Slam::SlamLookupTable{});
}

// The records that nest a generic value are exactly the ones known not to travel.
static_assert(NestsGenericValue<Quillbex::AxisMisalignment>());
static_assert(NestsGenericValue<Quillbex::AccelerationCalibProperty>());
static_assert(NestsGenericValue<Quillbex::PoseData>());
static_assert(NestsGenericValue<Quillbex::InitialPoseProperty>());
static_assert(NestsGenericValue<Quillbex::SlamData>());
static_assert(!NestsGenericValue<Quillbex::AccelerationData>());
static_assert(!NestsGenericValue<Quillbex::MagnetometerRange3Property>());

}  // namespace
}  // namespace Vantrix::V0

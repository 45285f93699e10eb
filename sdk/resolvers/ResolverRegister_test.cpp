/*
 * Checks the installed chain from outside: the order of its resolvers, that a second Initialize
 * leaves it alone, and which resolver serves a given type. Both tests call Initialize themselves,
 * so either can run alone or after the other.
 */
#include "sdk/resolvers/ResolverRegister.h"

#include <gtest/gtest.h>

#include "sdk/wire/FormatterOf.h"
#include "sdk/resolvers/QuillbexResolver.h"
#include "sdk/wire/ResolverChain.h"
#include "sdk/wire/Serializer.h"
#include "sdk/resolvers/VantrixResolver.h"
#include "sdk/quillbex/ImageFormatProperties.h"

namespace Vantrix::V0 {
namespace {

using namespace Wire;

TEST(ResolverRegisterTest, InstallsTheChainOnceInItsOrder) {
    ResolverRegister::Initialize();
    ASSERT_TRUE(ResolverRegister::SerializerRegistered());
    const ResolverChain* chain = ResolverChain::Installed();
    ASSERT_NE(chain, nullptr);
    const std::vector<std::string_view> expected = {
        "VantrixResolver",     "VantrixColorResolver",       "VantrixCoordinateResolver",
        "VantrixMeshResolver", "VantrixHandResolver",        "VantrixPlanesResolver",
        "VantrixTofResolver",  "QuillbexResolver",           "VantrixSlamResolver",
        "BuiltinResolver",     "AttributeFormatterResolver", "DynamicObjectResolver"};
    // Compares the whole list, so an added, missing or moved resolver fails here.
    EXPECT_EQ(chain->ResolverNames(), expected);

    // Addresses are compared, not contents: a rebuilt chain or codec could look equal and still be
    // a different object.
    const IFormatterBase* before = &FormatterOf<Ref<Quillbex::ImageProperty>>();
    ResolverRegister::Initialize();
    EXPECT_EQ(ResolverChain::Installed(), chain);
    EXPECT_EQ(&FormatterOf<Ref<Quillbex::ImageProperty>>(), before);
}

TEST(ResolverRegisterTest, TheFirstResolverWithACodecServesTheType) {
    ResolverRegister::Initialize();
    const ResolverChain* chain = ResolverChain::Installed();
    struct Case {
        FormatterRequest request;
        std::string_view resolver;
    } cases[] = {
        // In both the core table and the framework's table: the core one comes first.
        {FormatterRequestFor<List<Text>>(), "VantrixResolver"},
        {FormatterRequestFor<Ref<Quillbex::ImageProperty>>(), "QuillbexResolver"},
        {FormatterRequestFor<Quillbex::YCbCrEncoding>(), "QuillbexResolver"},
        {FormatterRequestFor<Text>(), "BuiltinResolver"},
        {FormatterRequestFor<List<std::int32_t>>(), "BuiltinResolver"},
        {FormatterRequestFor<UntypedValue>(), "DynamicObjectResolver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.typeName);
        const IFormatterResolver* resolver = chain->ResolverFor(c.request);
        // Stops before the name is read through a null pointer when no resolver has the type.
        ASSERT_NE(resolver, nullptr);
        EXPECT_EQ(resolver->Name(), c.resolver);
    }
    EXPECT_EQ(chain->ResolverFor(FormatterRequestFor<Quillbex::ImageProperty>()), nullptr)
        << "a class record is found under its reference only";
}

}  // namespace
}  // namespace Vantrix::V0

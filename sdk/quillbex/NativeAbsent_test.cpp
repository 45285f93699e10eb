// The binding without the framework's library (its own program: the library, once opened, stays
// open). The tests run in declaration order: the missing library first, then a library that
// lacks the entry points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/quillbex/Core.h"
#include "sdk/quillbex/EntryPointNotFoundException.h"
#include "sdk/quillbex/Environment.h"
#include "sdk/quillbex/LibraryNotFoundException.h"
#include "sdk/quillbex/Native.h"

namespace Quillbex {
namespace {

using ::testing::HasSubstr;

TEST(NativeAbsentTest, AMissingLibraryFailsEveryCallByName) {
    Native::SetLibraryPath("/nonexistent/libquillbex.so");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            Core core;
            FAIL() << "a session without the library";
        } catch (const LibraryNotFoundException& error) {
            EXPECT_THAT(error.what(), HasSubstr("'quillbex'"));
            EXPECT_THAT(error.what(), HasSubstr("/nonexistent/libquillbex.so"));
        }
    }
    EXPECT_THROW(Environment::SetQuillbexFilePath("/x"), LibraryNotFoundException);
}

TEST(NativeAbsentTest, AMissingEntryPointFailsByNameAndIsLookedUpAgain) {
    // A library that exists but is not the framework.
    Native::SetLibraryPath("libc.so.6");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            Core core;
            FAIL() << "a session without the entry point";
        } catch (const EntryPointNotFoundException& error) {
            EXPECT_THAT(error.what(), HasSubstr("'quillbex_core_init'"));
            EXPECT_THAT(error.what(), HasSubstr("'quillbex'"));
        }
    }
}

}  // namespace
}  // namespace Quillbex

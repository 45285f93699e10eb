/*
 * Builds the lookup table from the type list; the compile-time check stops the build when list and
 * TableSize disagree.
 */
#include "sdk/resolvers/QuillbexResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/QuillbexRecords.h"

namespace Vantrix::V0 {

static_assert(Quillbex::QuillbexLookupTable::Size == QuillbexResolver::TableSize);

QuillbexResolver::QuillbexResolver() : ModuleResolver("QuillbexResolver", TableSize) {
    Wire::AddEntries(table_, Quillbex::QuillbexLookupTable{});
}

}  // namespace Vantrix::V0

#pragma once

#include <string>

namespace Common {

// One content archive's record of the version file, as far as the archive cache reads it
// (the version manager parses the file and holds the rest of the record).
struct VersionData {
    std::string bundleName;     // file name under "AssetBundleResources"
    std::string bundleSize;     // bytes, decimal text
    std::string bundleVersion;  // SHA-1 of the file, 40 lower-case hexadecimal digits
};

}  // namespace Common

#pragma once

#include <string>

namespace Common {

class AssetBundleProgress;

// What the copy queue reads of a menu entry whose archive it copies: the archive's name and
// the entry's progress view (none allowed). The menu entry button implements it.
class IBundleEntry {
public:
    virtual ~IBundleEntry() = default;
    virtual std::string BundleName() const = 0;
    virtual AssetBundleProgress* ProgressView() = 0;
};

}  // namespace Common

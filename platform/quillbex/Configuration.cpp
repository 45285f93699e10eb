#include "platform/quillbex/Configuration.h"

#include <algorithm>
#include <mutex>

namespace Platform::Quillbex {

namespace {
std::mutex mutex;
std::string searchPath;
}  // namespace

void Configuration::SetSearchPath(std::string paths) {
    std::lock_guard lock(mutex);
    searchPath = std::move(paths);
}

std::string Configuration::SearchPath() {
    std::lock_guard lock(mutex);
    return searchPath;
}

std::vector<std::string> Configuration::SearchFolders() {
    const std::string paths = SearchPath();
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= paths.size()) {
        const std::size_t end = std::min(paths.find(':', start), paths.size());
        if (end > start) folders.push_back(paths.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

}  // namespace Platform::Quillbex

#pragma once

#include <string>
#include <vector>

namespace Platform::Quillbex {

// Where the framework finds its configuration files and recordings: the folders last given to
// quillbex_set_file_search_path, joined by ':'. Any thread.
class Configuration {
public:
    static void SetSearchPath(std::string paths);
    static std::string SearchPath();
    // The folders in order, empty parts left out.
    static std::vector<std::string> SearchFolders();
};

}  // namespace Platform::Quillbex

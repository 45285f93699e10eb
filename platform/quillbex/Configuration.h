#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Quillbex {

// Where the framework finds its configuration files and recordings: the folders last given to
// quillbex_set_file_search_path, joined by ':'. Any thread.
//
// The first folder holding "quillbex.xml" gives the framework's configuration: the stream
// keys this phone offers,
//     <quillbex><streams><stream key="vantrix_stream"/>...</streams></quillbex>
// Without such a file every registered stream kind is offered. The file is read when the
// search path is set; a file that is not well-formed, or a symbolic link, fails that call
// (InvalidArgument, naming the file) and leaves no configuration in force.
class Configuration {
public:
    static void SetSearchPath(std::string paths);
    static std::string SearchPath();
    // The folders in order, empty parts left out.
    static std::vector<std::string> SearchFolders();
    // Whether the configuration in force lets the stream be opened.
    static bool StreamConfigured(std::string_view streamKey);
    // Forgets the search path and the configuration (test reset).
    static void Reset();
};

}  // namespace Platform::Quillbex

/*
 * Runs kvar under coreutils' timeout with both output streams sent to files, then turns the wait
 * status and those files into a KvarResult. Files rather than pipes let the parent simply wait, as
 * the child can't block on a full pipe. Each call has its own capture folder, named from the
 * process id and an atomic counter, so parallel calls don't share output; it is removed on both
 * return paths.
 */
#include "tests/KvarRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace KvApp::Testing {
namespace {

// A file that can't be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

KvarResult KvarRunner::Run(const std::vector<std::string>& args, const Environment& env,
                           int timeoutSeconds) {
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    const fs::path capture = fs::temp_directory_path() / ("kvar-run-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++));
    fs::create_directories(capture);
    const std::string outPath = (capture / "out").string(), errPath = (capture / "err").string();

    // coreutils' timeout ends a hang without the runner waiting in a loop.
    std::vector<std::string> argv = {"timeout", "-s", "KILL", std::to_string(timeoutSeconds),
                                     KVAR_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    // Keyed by name, so an entry of `env` replaces the inherited one instead of standing beside
    // it.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : env) vars[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : vars) envText.push_back(name + "=" + value);

    std::vector<char*> cargv, cenv;
    // These pointers lead into `argv` and `envText`, which must stay unchanged until the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : envText) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    KvarResult result;
    const int spawned = posix_spawnp(&pid, "timeout", &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself; exitCode keeps its -1.
    if (spawned != 0) {
        result.err = std::string("cannot start kvar: ") + std::strerror(spawned);
        fs::remove_all(capture);
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait; only then is it repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is reported as a shell does: SIGKILL (9) gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // timeout exits with 124 after a limit, but with 137 when the signal it sends is KILL.
    result.timedOut = result.exitCode == 124 || result.exitCode == 137;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    fs::remove_all(capture);
    return result;
}

}  // namespace KvApp::Testing

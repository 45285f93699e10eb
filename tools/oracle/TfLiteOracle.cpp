/*
 * Runs models through a Node script that hosts the reference interpreter and collects the answers.
 * RunAll writes the input arrays as raw float files and a job.json naming them, starts Node once
 * through Capture, and reads one JSON line per run from its standard output. The output values
 * themselves come back in files whose names were chosen beforehand. Runs and answers are paired by
 * order alone, so the count is checked at the end.
 */
#include "tools/oracle/TfLiteOracle.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/SafeFile.h"

extern char** environ;

namespace KvarTools {
namespace {

namespace fs = std::filesystem;

// Writes the bare float bytes in the machine's order with no header; the length of the array is
// carried by the file size.
void WriteFloats(const std::string& path, const std::vector<float>& values) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values.data());
    if (Engine::IoResult r = Engine::SafeFile::WriteAtomic(
            path, std::span<const std::uint8_t>(bytes, values.size() * sizeof(float)));
        !r)
        throw std::runtime_error("cannot write " + r.error);
}

std::vector<float> ReadFloats(const std::string& path) {
    std::string error;
    // Reads at most 1 GiB. A file that cannot be read gives an empty array rather than an
    // exception, which a caller sees as a wrong element count.
    const std::string bytes = Engine::SafeFile::Read(path, error, 1ull << 30).value_or("");
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

// Runs argv without a shell and returns its standard output and exit status.
std::string Capture(const std::vector<std::string>& argv, int& status) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end of the pipe. Both original descriptors
    // are then closed there, as the duplicate is enough.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the argument list by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop would never see the end of the
    // output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int wstatus = 0;
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would not exit. A
    // child ended by a signal is reported as -1.
    waitpid(pid, &wstatus, 0);
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return out;
}

}  // namespace

TfLiteOracle::TfLiteOracle(std::string oracleDir) : dir_(std::move(oracleDir)) {}

std::string TfLiteOracle::FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream parts(path);
    std::string dir;
    while (std::getline(parts, dir, ':')) {
        if (dir.empty()) continue;
        fs::path candidate = fs::path(dir) / name;
        // Directories can pass the X_OK test as well, so the candidate must also be a regular
        // file. The first match in PATH order wins.
        if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

std::string TfLiteOracle::Unavailable() const {
    if (FindOnPath("node").empty()) {
        return "Node.js (node) is not on PATH: the reference TensorFlow Lite check needs it";
    }
    fs::path package = fs::path(dir_) / "node_modules" / "@tensorflow" / "tfjs-tflite" / "wasm";
    if (!fs::exists(package)) {
        return "the reference interpreter (npm package @tensorflow/tfjs-tflite) is not "
               "installed: run \"npm ci\" in " + dir_;
    }
    return {};
}

std::vector<TfLiteOracle::Result> TfLiteOracle::RunAll(const std::vector<Run>& runs,
                                                       const std::string& workDir) const {
    if (std::string why = Unavailable(); !why.empty()) throw std::runtime_error(why);
    fs::create_directories(workDir);
    nlohmann::json job;
    job["runs"] = nlohmann::json::array();
    std::vector<std::vector<std::string>> outputFiles;
    for (size_t r = 0; r < runs.size(); ++r) {
        nlohmann::json entry;
        entry["model"] = runs[r].model;
        entry["repeat"] = runs[r].repeat;
        entry["inputs"] = nlohmann::json::array();
        for (size_t i = 0; i < runs[r].inputs.size(); ++i) {
            std::string file = (fs::path(workDir) / ("run" + std::to_string(r) + "_in" +
                                                     std::to_string(i) + ".f32")).string();
            // The name holds both indices, as in run0_in1.f32, so the runs of one job do not
            // overwrite each other's files.
            WriteFloats(file, runs[r].inputs[i]);
            entry["inputs"].push_back(file);
        }
        // Up to eight outputs per model are collected.
        std::vector<std::string> outs;
        for (int i = 0; i < 8; ++i) {
            outs.push_back((fs::path(workDir) / ("run" + std::to_string(r) + "_out" +
                                                 std::to_string(i) + ".f32")).string());
        }
        entry["outputs"] = outs;
        outputFiles.push_back(outs);
        job["runs"].push_back(entry);
    }
    std::string jobFile = (fs::path(workDir) / "job.json").string();
    if (Engine::IoResult r = Engine::SafeFile::WriteAtomic(jobFile, job.dump()); !r)
        throw std::runtime_error("cannot write " + r.error);
    int status = 0;
    std::string out = Capture(
        {FindOnPath("node"), (fs::path(dir_) / "tflite_oracle.js").string(), jobFile}, status);
    // Status 2 or death by a signal counts as a failure of the whole job. With other codes the
    // lines are still read, so that a failing run can report its own error.
    if (status == 2 || status < 0) {
        throw std::runtime_error("the reference interpreter failed to start (status " +
                                 std::to_string(status) + ")");
    }
    std::vector<Result> results;
    std::stringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines that do not begin with a brace are skipped, so other text on standard output does
        // not disturb the parsing.
        if (line.empty() || line[0] != '{') continue;
        nlohmann::json j = nlohmann::json::parse(line);
        Result res;
        res.ok = j.value("ok", false);
        res.error = j.value("error", std::string());
        if (j.contains("medianMs") && j["medianMs"].is_number()) {
            res.medianMs = j["medianMs"].get<double>();
        }
        // The number of results so far is the index of the run this line answers, which selects
        // the output files to read.
        size_t index = results.size();
        if (res.ok) {
            const nlohmann::json& described = j["outputs"];
            // Reads as many files as the answer describes, up to the number of names offered for
            // the run.
            for (size_t i = 0; i < described.size() && i < outputFiles[index].size(); ++i) {
                res.shapes.push_back(described[i]["shape"].get<TfLiteHost::Shape>());
                res.outputs.push_back(ReadFloats(outputFiles[index][i]));
            }
        }
        results.push_back(std::move(res));
    }
    if (results.size() != runs.size()) {
        throw std::runtime_error("the reference interpreter answered " +
                                 std::to_string(results.size()) + " of " +
                                 std::to_string(runs.size()) + " runs");
    }
    return results;
}

}  // namespace KvarTools

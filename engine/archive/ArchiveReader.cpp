/*
 * Unpacks an in-memory zip through libzip in two phases. Open takes over the bytes, walks the
 * directory and queues the files in pending_, refusing at the first bad record before any entry is
 * unpacked. Extract then works through that queue from next_, so it can be called again until it
 * reports done, and moves each file into entries_ for TakeEntries. Open must succeed first, since
 * Extract reads through the libzip handle it sets up; Read runs both phases on a reader of its
 * own.
 */
#include "engine/archive/ArchiveReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <set>

namespace Engine {

// libzip reads straight from `bytes` without copying them, so buffer and handle live in one
// object. The destructor body runs before the members are destroyed, so the handle is discarded
// while the buffer still exists.
struct ArchiveReader::Zip {
    std::vector<std::uint8_t> bytes;
    zip_t* archive = nullptr;
    ~Zip() {
        if (archive) zip_discard(archive);
    }
};

// Defined here, where Zip is complete: the unique_ptr member needs the full type to delete it.
ArchiveReader::ArchiveReader() = default;
ArchiveReader::~ArchiveReader() = default;

std::optional<std::string> ArchiveReader::CheckEntryName(std::string_view name,
                                                         std::size_t maxLength) {
    if (name.empty()) return "an empty name";
    if (name.size() > maxLength) return "a name longer than " + std::to_string(maxLength) + " bytes";
    if (name.front() == '/') return "an absolute path";
    // The first character may be anything, so "1:" is refused as well as "C:/x".
    if (name.size() >= 2 && name[1] == ':') return "a path with a drive";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return "a control character in the name";
        if (c == '\\') return "a backslash in the name";
    }
    std::string_view rest = name;
    if (rest.back() == '/') rest.remove_suffix(1);  // a folder entry
    std::size_t pos = 0;
    // `<=` lets the loop see an empty last part too: "a//" loses one slash above, leaving "a/",
    // and the pass at pos 2 finds the empty part. For "a/b" the passes start at 0 and 2, and pos 4
    // ends the loop.
    while (pos <= rest.size()) {
        std::size_t slash = rest.find('/', pos);
        if (slash == std::string_view::npos) slash = rest.size();
        std::string_view part = rest.substr(pos, slash - pos);
        if (part.empty()) return "an empty path part";
        if (part == "..") return "a path that leaves the archive (\"..\")";
        if (part == ".") return "a \".\" path part";
        pos = slash + 1;
    }
    return std::nullopt;
}

bool ArchiveReader::Open(std::vector<std::uint8_t> bytes, const ArchiveLimits& limits,
                         ArchiveError& error) {
    if (bytes.size() > limits.maxArchiveBytes) {
        error = {"", "the archive is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes"};
        return false;
    }
    zip_ = std::make_unique<Zip>();
    zip_->bytes = std::move(bytes);
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer; the vector keeps it and must not be resized while
    // the handle is open.
    zip_source_t* source = zip_source_buffer_create(zip_->bytes.data(), zip_->bytes.size(), 0, &ze);
    if (!source) {
        error = {"", std::string("cannot read it (") + zip_error_strerror(&ze) + ")"};
        zip_error_fini(&ze);
        return false;
    }
    // On success the archive owns the source; on failure it is still ours, so only the branch
    // below frees it.
    zip_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!zip_->archive) {
        zip_source_free(source);
        error = {"", std::string("not a zip archive, or truncated or damaged (") +
                         zip_error_strerror(&ze) + ")"};
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    const zip_int64_t count = zip_get_num_entries(zip_->archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = {"", "more than " + std::to_string(limits.maxEntries) + " entries"};
        return false;
    }
    std::set<std::string, std::less<>> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_->archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = {"#" + std::to_string(i), "its directory record is damaged"};
            return false;
        }
        const std::string name = st.name;
        if (auto why = CheckEntryName(name, limits.maxNameLength)) {
            error = {name, *why};
            return false;
        }
        if (!names.insert(name).second) {
            error = {name, "a second entry of the same name"};
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // The upper 16 bits hold a Unix mode only if the entry was made on Unix, so the system is
        // checked before they are read.
        if (zip_file_get_external_attributes(zip_->archive, i, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && S_ISLNK((attributes >> 16) & 0xffff)) {
            error = {name, "a symbolic link"};
            return false;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            error = {name, "encrypted"};
            return false;
        }
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
            error = {name, "an unsupported compression method"};
            return false;
        }
        if (name.back() == '/') continue;  // a folder
        if (st.size > limits.maxEntryBytes) {
            error = {name, "too large (" + std::to_string(st.size) + " bytes, at most " +
                               std::to_string(limits.maxEntryBytes) + ")"};
            return false;
        }
        // Checked after each addition, so the refusal names the entry that crosses the limit: with
        // a limit of 150, sizes 80 and 80 fail at the second, at 160.
        total_ += st.size;
        if (total_ > limits.maxTotalBytes) {
            error = {name, "the entries unpack to more than " + std::to_string(limits.maxTotalBytes) +
                               " bytes"};
            return false;
        }
        // The archive's own index is kept because skipped folders make positions in pending_
        // differ from it.
        pending_.push_back({static_cast<std::uint64_t>(i), name, st.size});
    }
    return true;
}

bool ArchiveReader::Extract(std::uint64_t budgetBytes, bool& done, ArchiveError& error) {
    std::uint64_t spent = 0;
    while (next_ < pending_.size()) {
        const Entry& e = pending_[next_];
        // An entry larger than the whole budget still unpacks when it comes first; otherwise the
        // queue would never move past it.
        if (spent > 0 && spent + e.size > budgetBytes) break;  // whole entries, at least one
        zip_file_t* file = zip_fopen_index(zip_->archive, e.index, 0);
        if (!file) {
            error = {e.name, std::string("cannot be opened (") + zip_strerror(zip_->archive) + ")"};
            return false;
        }
        // Room for one byte more than recorded, read to the end (where libzip checks the
        // checksum), so a wrong size or a damaged entry shows.
        std::vector<std::uint8_t> data(e.size + 1);
        std::uint64_t got = 0;
        zip_int64_t n = 0;
        while (got < data.size() &&
               (n = zip_fread(file, data.data() + got, data.size() - got)) > 0)
            got += static_cast<std::uint64_t>(n);
        // The message belongs to the file handle, so it is copied before the handle is closed.
        std::string why = n < 0 ? zip_file_strerror(file) : "";
        zip_fclose(file);
        if (n < 0 || got != e.size) {
            error = {e.name, n < 0 ? "damaged (" + why + ")"
                                   : "damaged (unpacks to " + std::to_string(got) + " bytes, " +
                                         std::to_string(e.size) + " recorded)"};
            return false;
        }
        data.resize(e.size);
        entries_.emplace(e.name, std::move(data));
        done_ += e.size;
        // The extra 1 gives empty files a cost too, so a long run of them still ends at the
        // budget, and `spent > 0` holds after the first entry of any size.
        spent += e.size + 1;
        ++next_;
    }
    done = next_ == pending_.size();
    return true;
}

// An opened archive with nothing to unpack counts as finished. When all files are empty there are
// no bytes to measure, so entries are counted instead: one of two done gives 0.5.
float ArchiveReader::progress() const {
    if (pending_.empty()) return zip_ ? 1.0f : 0.0f;
    return total_ == 0 ? static_cast<float>(next_) / pending_.size()
                       : static_cast<float>(static_cast<double>(done_) / total_);
}

bool ArchiveReader::Read(std::vector<std::uint8_t> bytes, const ArchiveLimits& limits,
                         ArchiveEntries& out, ArchiveError& error) {
    ArchiveReader reader;
    bool done = false;
    // A budget this large lets a single Extract call finish the queue. `out` is assigned only
    // after both phases succeed, so a refusal leaves it as it was.
    if (!reader.Open(std::move(bytes), limits, error) ||
        !reader.Extract(UINT64_MAX - 1, done, error))
        return false;
    out = reader.TakeEntries();
    return true;
}

}  // namespace Engine

/*
 * Builds a zip in a growing libzip memory buffer, then copies the finished bytes into `out`.
 * Entries are only registered in the loop; zip_close compresses and writes them, and the buffer
 * can be read back only after that.
 */
#include "engine/archive/ArchiveWriter.h"

#include <sys/stat.h>
#include <zip.h>

namespace Engine {
namespace {

// 1980-01-01 00:00 in MS-DOS form (day 1, month 1, year 0), set as is so the time zone of the
// machine that packs does not change the bytes.
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

}  // namespace

bool ArchiveWriter::Write(const std::vector<Entry>& entries, std::vector<std::uint8_t>& out,
                          std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!target) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // The archive takes over one reference to the buffer and drops it when closed. This second
    // reference keeps the buffer alive so the result can be read afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &ze);
    if (!archive) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        zip_source_free(target);
        return false;
    }
    zip_error_fini(&ze);
    for (const Entry& e : entries) {
        // The data is not copied, so `entries` must stay unchanged until zip_close.
        zip_source_t* data = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        zip_int64_t index = data ? zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            error = "cannot add '" + e.name + "': " + zip_strerror(archive);
            // A successful add hands the source to the archive; after a failed one it must be
            // freed here.
            if (data) zip_source_free(data);
            zip_discard(archive);
            zip_source_free(target);
            return false;
        }
        const zip_uint32_t mode = e.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        zip_set_file_compression(archive, index, e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_dostime(archive, index, kDosTime, kDosDate, 0);
        // Zip keeps the Unix mode in the upper 16 bits of the attributes, which is where
        // ArchiveReader looks for links.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    if (zip_close(archive) != 0) {  // the entries' buffers are read here
        error = std::string("cannot write the archive: ") + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The finished size is known only now, and the source must be opened before it can be read.
    bool ok = zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0;
    if (ok) {
        out.resize(st.size);
        ok = zip_source_read(target, out.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    if (!ok) error = "cannot read the written archive back";
    return ok;
}

}  // namespace Engine

/*
 * Puts logging, text decoding, SHA-1 and wildcard deletes on top of Engine::DeviceFiles, keeping
 * no state between calls. A text read takes the raw bytes and passes them through DecodeText,
 * which sends marked UTF-16 on to FromUtf16 and AppendUtf8. Hashing a file reads it the same way
 * but skips the decoding, so the digest covers the stored bytes. Failures travel differently: text
 * reads, folder creation and deletes log them, while hashing throws.
 */
#include "app/shell/FileUtil.h"

#include <stdexcept>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/sha.h>
}

#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"

namespace Common {
namespace {

// Expects a code point up to 0x10FFFF that is no surrogate; FromUtf16 ensures both and nothing is
// checked here. For example 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark; false on an odd length or an unpaired surrogate.
bool FromUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    if (bytes.size() % 2) return false;
    // Reads bytes i and i + 1, which both exist because the size is even. The unsigned char casts
    // keep bytes from 0x80 up from turning negative before the shift.
    const auto unit = [&](std::size_t i) {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return false;
            char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            // Steps over the low half, which would otherwise be read next and refused as unpaired.
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        AppendUtf8(out, c);
    }
    return true;
}

}  // namespace

bool FileUtil::FileExists(std::string_view path) { return Engine::DeviceFiles::IsFile(path); }

bool FileUtil::DirectoryExists(std::string_view path) {
    return Engine::DeviceFiles::IsDirectory(path);
}

void FileUtil::CreateDirectory(std::string_view path) {
    if (auto r = Engine::DeviceFiles::CreateDirectory(path); !r) Engine::Console::LogError(r.error);
}

std::string FileUtil::ReadTextFile(std::string_view path) {
    std::string error;
    auto text = Engine::DeviceFiles::ReadAllText(path, error);
    if (!text) {
        Engine::Console::Log("IO Read error ." + error);
        return {};
    }
    auto decoded = DecodeText(*text);
    if (!decoded) {
        Engine::Console::Log("IO Read error ." + std::string(path) + ": not valid UTF-16 text");
        return {};
    }
    return *decoded;
}

std::optional<std::string> FileUtil::DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    const bool le = bytes.starts_with("\xFF\xFE"), be = bytes.starts_with("\xFE\xFF");
    // Bytes without a mark come back unchanged and are not checked for valid UTF-8.
    if (!le && !be) return std::string(bytes);
    std::string out;
    // One of the two marks is present here, so be alone decides the byte order. A mark with
    // nothing after it decodes to empty text.
    if (!FromUtf16(bytes.substr(2), be, out)) return std::nullopt;
    return out;
}

std::string FileUtil::Sha1OfBytes(std::string_view bytes) {
    AVSHA* sha = av_sha_alloc();
    if (!sha) throw std::bad_alloc();
    av_sha_init(sha, 160);
    // av_sha_update takes an unsigned int length on older FFmpeg: feed large inputs in parts.
    constexpr std::size_t kPart = 1u << 30;
    // Empty input skips the loop and yields the digest of zero bytes, still 40 digits.
    for (std::size_t at = 0; at < bytes.size(); at += kPart) {
        const std::size_t n = std::min(kPart, bytes.size() - at);
        av_sha_update(sha, reinterpret_cast<const std::uint8_t*>(bytes.data() + at),
                      static_cast<unsigned>(n));
    }
    std::uint8_t digest[20];
    av_sha_final(sha, digest);
    av_free(sha);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(40);
    for (std::uint8_t b : digest) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

std::string FileUtil::Sha1OfFile(std::string_view path) {
    // Empty text tells a missing file from an empty one, which has a full digest.
    if (!Engine::DeviceFiles::Exists(path)) return {};
    std::string error;
    auto bytes = Engine::DeviceFiles::ReadAllText(path, error);
    if (!bytes) throw std::runtime_error(error);
    return Sha1OfBytes(*bytes);
}

bool FileUtil::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point: linear in practice, no recursion.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and matching restarts just
            // after it. With "a.b.c" and "*.c" the first dot matches, 'b' fails against 'c', and
            // resume moves on until the second dot fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so whatever is left of the pattern means no match: "ac" against "a?c"
    // leaves the 'c'.
    return p == pattern.size();
}

int FileUtil::DeleteMatching(std::string_view folder, std::string_view pattern) {
    // Refused before the folder is listed, so nothing is touched.
    if (pattern.empty() || pattern.find('/') != std::string_view::npos) return 0;
    int deleted = 0;
    for (const std::string& name : Engine::DeviceFiles::ListFiles(folder)) {
        if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
        const std::string path = std::string(folder) + "/" + name;
        // A failed delete is logged and not counted, and the loop goes on to the next name.
        if (auto r = Engine::DeviceFiles::Delete(path); !r)
            Engine::Console::LogError(r.error);
        else
            ++deleted;
    }
    return deleted;
}

void FileUtil::DeleteFile(std::string_view path) {
    // A path that is not there returns without a log line, so deleting twice is quiet.
    if (!Engine::DeviceFiles::Exists(path)) return;
    if (auto r = Engine::DeviceFiles::Delete(path); !r) Engine::Console::LogError(r.error);
}

}  // namespace Common

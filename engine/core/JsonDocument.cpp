#include "engine/core/JsonDocument.h"

#include <vector>

namespace Engine {
namespace {

using nlohmann::json;

// Builds the document from the parser's events, knowing at every moment which field it is in,
// so that refusals can name it. The parser itself is not recursive; only the depth of what is
// built needs a bound.
class Builder {
public:
    Builder(std::size_t maxDepth, FileError& error) : maxDepth_(maxDepth), error_(error) {}

    json& Root() { return root_; }

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            error_.field = Path(true);
            error_.reason = "is a number out of range: " + token;
        } else {
            std::string what = e.what();
            const std::size_t close = what.find("] ");
            if (what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
                what = what.substr(close + 2);
            error_.reason = "invalid JSON: " + what;
        }
        return false;
    }

private:
    struct Frame {
        json* value;
        std::string key;
    };

    json* Insert(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = open_.back();
        if (top.value->is_object()) {
            json& slot = (*top.value)[top.key];
            slot = std::move(value);
            return &slot;
        }
        top.value->push_back(std::move(value));
        return &top.value->back();
    }
    bool Add(json value) {
        Insert(std::move(value));
        return true;
    }
    bool Open(json container) {
        if (open_.size() >= maxDepth_) {
            error_.field = Path(true);
            error_.reason = "is nested more than " + std::to_string(maxDepth_) + " levels deep";
            return false;
        }
        open_.push_back({Insert(std::move(container)), {}});
        return true;
    }
    // The field being read: the keys and indices of the open containers; `pending` means the
    // innermost value is still being read (not yet added to its array). Past kShownLevels the
    // rest is elided, so a refusal of deep nesting stays readable.
    std::string Path(bool pending) const {
        static constexpr std::size_t kShownLevels = 32;
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            if (i == kShownLevels) {
                path += "...";
                break;
            }
            const Frame& o = open_[i];
            if (o.value->is_object()) {
                path += (path.empty() ? "" : ".") + o.key;
            } else {
                const bool innermost = i + 1 == open_.size();
                std::size_t index = o.value->size();
                if (!(innermost && pending) && index > 0) --index;
                path += "[" + std::to_string(index) + "]";
            }
        }
        return path;
    }

    std::size_t maxDepth_;
    FileError& error_;
    json root_;
    std::vector<Frame> open_;
};

}  // namespace

std::optional<json> JsonDocument::Parse(std::string_view text, const std::string& source,
                                        FileError& error, JsonLimits limits) {
    error = {source, "", ""};
    try {
        Builder builder(limits.maxDepth, error);
        if (!json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json,
                             /*strict=*/true, limits.allowComments)) {
            if (error.reason.empty()) error.reason = "invalid JSON";
            return std::nullopt;
        }
        return std::move(builder.Root());
    } catch (const std::exception& e) {
        // Only memory exhaustion is left to reach here; the parser reports the rest above.
        error.field.clear();
        error.reason = std::string("cannot be parsed: ") + e.what();
        return std::nullopt;
    }
}

std::optional<json> JsonDocument::ReadFile(const std::filesystem::path& path, FileError& error,
                                           JsonLimits limits, std::uint64_t maxBytes) {
    std::string why;
    auto text = SafeFile::Read(path, why, maxBytes);
    if (!text) {
        error = FileError::FromMessage(path.string(), why);
        return std::nullopt;
    }
    return Parse(*text, path.string(), error, limits);
}

}  // namespace Engine

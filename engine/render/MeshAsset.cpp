/*
 * Turns mesh JSON into Mesh objects and back. Load looks in a cache, then passes the resource's
 * text to FromJson, which parses it and has Build check and fill the mesh field by field. A bad
 * field ends the build with a JsonFieldError, which FromJson turns into a FileError and Load into
 * a log line, so callers see a whole mesh or null. ToJson writes the same keys that Build accepts,
 * so the two must change together.
 */
#include "engine/render/MeshAsset.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/Console.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

// Links the enum to its name in the file, for both reading and writing. A new topology also needs
// its name in Build's OneOf list and its group size there.
constexpr std::pair<MeshTopology, const char*> kTopologies[] = {
    {MeshTopology::Triangles, "Triangles"}, {MeshTopology::Quads, "Quads"},
    {MeshTopology::Lines, "Lines"},         {MeshTopology::LineStrip, "LineStrip"},
    {MeshTopology::Points, "Points"},
};

// The limit sits a little under the largest float, about 3.4e38, so the cast below can't overflow.
float ReadFloat(const JsonReader& r) {
    const double v = r.Number();
    if (std::fabs(v) > 3.0e38) r.Fail("is out of the range of a float");
    return static_cast<float>(v);
}

// Rows of `width` numbers, one per vertex when `count` is given.
template <class F>
std::size_t ReadRows(const JsonReader& list, std::size_t width, std::size_t count, F&& row) {
    // SIZE_MAX stands for "no fixed count": any length up to kMaxVertices is accepted. Otherwise
    // the list must have exactly `count` rows.
    const std::size_t n = count == SIZE_MAX ? list.ArraySize(0, MeshAsset::kMaxVertices)
                                            : list.ArraySize(count, count);
    for (std::size_t i = 0; i < n; ++i) {
        const JsonReader item = list.Element(i);
        // Checked before the callback runs, so callbacks may read elements 0 to width - 1 freely.
        item.ArraySize(width, width);
        row(item, i);
    }
    return n;
}

void AppendFloat(std::string& out, float v) {
    char buf[32];
    // Without a precision argument to_chars gives the shortest text that reads back as the same
    // float, and it ignores the locale, so the decimal mark is a point.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// Starts with a comma, so something must already stand before it in the object; ToJson writes
// "name" first for this reason.
template <class T, class F>
void AppendRows(std::string& out, const char* key, const std::vector<T>& rows, F&& row) {
    out += ",\n  \"";
    out += key;
    out += "\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += i == 0 ? "\n    [" : ",\n    [";
        row(rows[i]);
        out += "]";
    }
    out += rows.empty() ? "]" : "\n  ]";
}

void AppendFloats(std::string& out, std::initializer_list<float> values) {
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        first = false;
        AppendFloat(out, v);
    }
}

// The order matters: the vertex count fixes the length of the other per-vertex lists, bind poses
// bound the bone indices, and vertices, index format and sub-mesh count must be in place before
// SetIndices.
std::shared_ptr<Mesh> Build(const nlohmann::json& doc, const std::string& source) {
    const JsonReader root(doc, "");
    root.ExpectObject({"name", "vertices", "normals", "uv", "subMeshes", "boneWeights", "bindposes"});
    auto mesh = std::make_shared<Mesh>();
    // An unnamed mesh takes the source's name, which for Load is the path with ".json".
    mesh->name(root.StringOr("name", source));

    std::vector<Vector3> vertices;
    const std::size_t n = ReadRows(root.Field("vertices"), 3, SIZE_MAX, [&](const JsonReader& r, std::size_t) {
        vertices.emplace_back(ReadFloat(r.Element(0)), ReadFloat(r.Element(1)), ReadFloat(r.Element(2)));
    });
    // 65536 vertices still fit 16 bits, as the highest index is then 65535; one more needs 32.
    mesh->indexFormat(n > 65536 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh->SetVertices(vertices);
    if (auto normals = root.Optional("normals")) {
        std::vector<Vector3> v;
        ReadRows(*normals, 3, n, [&](const JsonReader& r, std::size_t) {
            v.emplace_back(ReadFloat(r.Element(0)), ReadFloat(r.Element(1)), ReadFloat(r.Element(2)));
        });
        mesh->SetNormals(v);
    }
    if (auto uv = root.Optional("uv")) {
        std::vector<Vector2> v;
        ReadRows(*uv, 2, n, [&](const JsonReader& r, std::size_t) {
            v.emplace_back(ReadFloat(r.Element(0)), ReadFloat(r.Element(1)));
        });
        mesh->SetUVs(0, v);
    }

    // Read before the weights, whatever their order in the file, because the number of poses
    // limits the bone indices.
    std::vector<Matrix4x4> poses;
    if (auto list = root.Optional("bindposes")) {
        ReadRows(*list, 16, SIZE_MAX, [&](const JsonReader& r, std::size_t) {
            Matrix4x4 m;
            // Sixteen numbers row by row: element 7 is row 1, column 3.
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) m(row, col) = ReadFloat(r.Element(row * 4 + col));
            poses.push_back(m);
        });
    }
    if (auto list = root.Optional("boneWeights")) {
        std::vector<BoneWeight> weights;
        const auto bones = static_cast<std::int64_t>(poses.size());
        // Each row holds four bone indices and then their four weights, so the weight for index k
        // is element 4 + k.
        ReadRows(*list, 8, n, [&](const JsonReader& r, std::size_t) {
            BoneWeight w;
            int* index[] = {&w.boneIndex0, &w.boneIndex1, &w.boneIndex2, &w.boneIndex3};
            float* weight[] = {&w.weight0, &w.weight1, &w.weight2, &w.weight3};
            for (int k = 0; k < 4; ++k) {
                const JsonReader wr = r.Element(4 + k);
                *weight[k] = ReadFloat(wr);
                if (*weight[k] < 0) wr.Fail("is a negative weight");
                // Without bind poses a row may only hold zero weights, and its indices must be 0.
                // With 20 poses the indices run from 0 to 19.
                if (*weight[k] > 0 && bones == 0) r.Fail("weighs a bone but the mesh has no bind poses");
                *index[k] = static_cast<int>(r.Element(k).Integer(0, bones > 0 ? bones - 1 : 0));
            }
            weights.push_back(w);
        });
        mesh->boneWeights(std::move(weights));
    }
    mesh->bindposes(std::move(poses));

    const JsonReader subs = root.Field("subMeshes");
    // At least one sub-mesh is required, which matches the minimum that Mesh keeps.
    const std::size_t count = subs.ArraySize(1, 256);
    mesh->subMeshCount(static_cast<int>(count));
    for (std::size_t s = 0; s < count; ++s) {
        const JsonReader sub = subs.Element(s);
        sub.ExpectObject({"topology", "indices"});
        const std::string name = sub.Field("topology").OneOf({"Triangles", "Quads", "Lines", "LineStrip", "Points"});
        // OneOf has limited the name to the five in kTopologies, so the loop finds a match and
        // this start value is not what decides.
        MeshTopology topology = MeshTopology::Triangles;
        for (const auto& [t, text] : kTopologies)
            if (name == text) topology = t;
        const JsonReader list = sub.Field("indices");
        const std::size_t m = list.ArraySize(0, 16 * MeshAsset::kMaxVertices);
        std::vector<int> indices(m);
        for (std::size_t i = 0; i < m; ++i)
            indices[i] = static_cast<int>(list.Element(i).Integer(0, static_cast<std::int64_t>(n) - 1));
        const std::size_t group = topology == MeshTopology::Triangles ? 3
                                  : topology == MeshTopology::Quads   ? 4
                                  : topology == MeshTopology::Lines   ? 2
                                                                      : 1;
        // SetIndices checks this too, but would only log and return false; failing here names the
        // field and stops the load. Seven indices as Triangles give 7 % 3 = 1 and are refused.
        if (m % group != 0) list.Fail("holds " + std::to_string(m) + " indices, not a whole number of " + name);
        // The result isn't needed: range, group size, format and sub-mesh number were all settled
        // above.
        mesh->SetIndices(indices, topology, static_cast<int>(s));
    }
    return mesh;
}

}  // namespace

// Returns null on failure, with `error` saying where and why. Nothing is logged or cached here,
// and each success is a new mesh.
std::shared_ptr<Mesh> MeshAsset::FromJson(std::string_view text, const std::string& source,
                                          FileError& error) {
    auto doc = JsonDocument::Parse(text, source, error);
    if (!doc) return nullptr;
    try {
        return Build(*doc, source);
    } catch (const JsonFieldError& e) {
        // The half-built mesh was released as the exception left Build; only the field and the
        // reason remain.
        error = {source, e.Field(), e.Reason()};
    }
    return nullptr;
}

// Callers that ask for the same path share one mesh while any of them holds it, so a change made
// through one pointer shows for all.
std::shared_ptr<Mesh> MeshAsset::Load(std::string_view resourcePath) {
    // Weak pointers, so the cache doesn't keep meshes alive. std::less<> lets find take the
    // string_view without building a string.
    static std::map<std::string, std::weak_ptr<Mesh>, std::less<>> loaded;
    if (auto it = loaded.find(resourcePath); it != loaded.end())
        if (auto mesh = it->second.lock()) return mesh;
    const std::string path(resourcePath);
    std::string why;
    std::shared_ptr<Mesh> mesh;
    if (auto text = Resources::LoadText(path)) {
        FileError error;
        mesh = FromJson(*text, path + ".json", error);
        if (!mesh) why = error.Message();
    } else {
        // Failures aren't cached: the next call for the path tries again and logs again.
        why = "no such resource";
    }
    if (!mesh) {
        Console::LogError("Mesh '" + path + "' couldn't be loaded: " + why);
        return nullptr;
    }
    // Also replaces an expired entry left by an earlier load of this path.
    loaded[path] = mesh;
    return mesh;
}

std::string MeshAsset::ToJson(const Mesh& mesh) {
    // dump() adds the quotes and escapes, so a name with a quote or backslash stays valid JSON.
    std::string out = "{\n  \"name\": " + nlohmann::json(mesh.name()).dump();
    AppendRows(out, "vertices", mesh.vertices(), [&](const Vector3& v) { AppendFloats(out, {v.x, v.y, v.z}); });
    // Left out when empty, since an empty list would fail the one-row-per-vertex check on reading.
    if (!mesh.normals().empty())
        AppendRows(out, "normals", mesh.normals(), [&](const Vector3& v) { AppendFloats(out, {v.x, v.y, v.z}); });
    if (!mesh.uv().empty())
        AppendRows(out, "uv", mesh.uv(), [&](const Vector2& v) { AppendFloats(out, {v.x, v.y}); });
    out += ",\n  \"subMeshes\": [";
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const char* topology = "Triangles";
        for (const auto& [t, text] : kTopologies)
            if (t == mesh.GetTopology(s)) topology = text;
        out += s == 0 ? "\n    " : ",\n    ";
        out += "{\"topology\": \"" + std::string(topology) + "\", \"indices\": [";
        const auto& idx = mesh.indexData(s);
        for (std::size_t i = 0; i < idx.size(); ++i) {
            // A line break after every three indices, whatever the topology; this is only layout.
            if (i > 0) out += (i % 3 == 0) ? ",\n      " : ", ";
            out += std::to_string(idx[i]);
        }
        out += "]}";
    }
    out += "\n  ]";
    if (!mesh.boneWeights().empty()) {
        // Indices first, then weights, in the order Build reads them.
        AppendRows(out, "boneWeights", mesh.boneWeights(), [&](const BoneWeight& w) {
            out += std::to_string(w.boneIndex0) + ", " + std::to_string(w.boneIndex1) + ", " +
                   std::to_string(w.boneIndex2) + ", " + std::to_string(w.boneIndex3) + ", ";
            AppendFloats(out, {w.weight0, w.weight1, w.weight2, w.weight3});
        });
    }
    if (!mesh.bindposes().empty()) {
        AppendRows(out, "bindposes", mesh.bindposes(), [&](const Matrix4x4& m) {
            // Row by row, to match the row * 4 + col lookup in Build.
            AppendFloats(out, {m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3),
                               m(2, 0), m(2, 1), m(2, 2), m(2, 3), m(3, 0), m(3, 1), m(3, 2), m(3, 3)});
        });
    }
    out += "\n}\n";
    return out;
}

}  // namespace Engine

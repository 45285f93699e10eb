// Fuzz target of the mesh record in its inline form (what a played recording delivers): any
// bytes give a mesh or a refusal, never a crash or a read past the record; a second record
// updates the same object, as the manager's reused objects are.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "sdk/mesh/MeshData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Vantrix::V0::Mesh::MeshData;
    const Quillbex::RawData raw(quillbex_raw_data{data, static_cast<std::intptr_t>(size), "mesh_data", 1});
    try {
        MeshData mesh(raw, MeshData::Form::Inline);
        const std::size_t half = size / 2;
        const Quillbex::RawData second(quillbex_raw_data{data + half, static_cast<std::intptr_t>(size - half), "mesh_data", 2});
        mesh.Update(second, MeshData::Form::Inline);
        if (mesh.verticesBuffer.size() < std::size_t(mesh.verticesCount) * 3) __builtin_trap();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}

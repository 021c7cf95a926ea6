#pragma once
// The content's models: low-poly meshes read from binary glTF files (content/models/NAME.glb),
// each part painted in its material's flat colour. A model is named by its file's stem and drawn
// like a primitive mesh: instanced, lit, shadowed, tinted by its renderer's colour.

#include "engine/render/Meshes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct ModelStats {
    int triangles = 0;
    int vertices = 0;
};

class ModelLibrary {
public:
    // ---- Loading
    // Reads every .glb file in `dir`, in name order. A folder that does not exist holds no models.
    // On a bad file: false, with every problem (file and what is wrong) in `error`; the good
    // files are kept.
    bool LoadFolder(const std::filesystem::path& dir, std::string& error);
    // Reads one model; false with the reason on a file that is not a usable binary glTF.
    static bool ReadModel(const std::filesystem::path& file, MeshData& out, std::string& error);
    // The same from the file's bytes; `name` stands for the file in the error.
    static bool ReadModelBytes(std::string_view bytes, const std::string& name, MeshData& out,
                               std::string& error);

    // ---- Lookup
    int Count() const { return static_cast<int>(_models.size()); }
    int Find(std::string_view name) const; // -1 when there is none of that name
    const std::string& Name(int model) const { return _models[static_cast<std::size_t>(model)].name; }
    const MeshData& Mesh(int model) const { return _models[static_cast<std::size_t>(model)].mesh; }
    ModelStats Stats(int model) const;

    // The library the window's renderer and the scene's draw share; loaded by the app with the
    // content, empty in headless runs.
    static ModelLibrary& Shared();

private:
    struct Entry {
        std::string name;
        MeshData mesh;
    };
    std::vector<Entry> _models; // in name order
};

} // namespace engine::render

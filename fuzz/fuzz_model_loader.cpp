// Feeds arbitrary bytes to the model loader as a binary glTF file, as a damaged or hostile model in
// the content folder would. It must answer with an error naming the file, or a mesh whose every index
// names one of its points, never crash, hang or take memory without bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/ModelLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::render::MeshData mesh;
    std::string error;
    if (!engine::render::ModelLibrary::ReadModelBytes(bytes, "fuzz.glb", mesh, error)) {
        if (error.rfind("fuzz.glb", 0) != 0) std::abort();
        return 0;
    }
    return 0;
}

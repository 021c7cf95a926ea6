#include "engine/render/ModelLibrary.h"

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

#include "engine/platform/ReadFile.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine::render {

namespace {

// A file bigger than this is no low-poly model of ours.
constexpr std::size_t kMaxModelTriangles = 200000;

// Material factors in glTF are linear, while the mesh stores sRGB colours. Components that are
// absent stay 1, so an empty list gives white, and alpha is ignored. A linear 0.5 comes out as
// about 0.735.
glm::vec3 LinearToSrgb(const std::vector<double>& linear) {
    glm::vec3 out(1.0f);
    for (int i = 0; i < 3 && i < static_cast<int>(linear.size()); ++i) {
        double c = std::clamp(linear[static_cast<std::size_t>(i)], 0.0, 1.0);
        out[i] = static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
    }
    return out;
}

// A node carries either a full matrix or separate parts. Both glTF and glm store matrices by
// column, so the sixteen numbers copy straight across.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    glm::mat4 m(1.0f);
    // Multiplying in this order scales a point first, then turns it, then moves it. Parts that are
    // absent leave the matrix as it is.
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // The file stores a quaternion as x, y, z, w, but this glm constructor takes w first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Reads accessor `index` as float vectors of `width` components, or says why it cannot.
bool ReadFloats(const tinygltf::Model& model, int index, int width, std::vector<float>& out,
                std::string& error) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        error = "an accessor index is out of range";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    // Width must be 2 or 3, matching the two vector types tested for here.
    int type = width == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC2;
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.type != type || a.bufferView < 0 ||
        a.bufferView >= static_cast<int>(model.bufferViews.size())) {
        error = "expected float vectors in accessor " + std::to_string(index);
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = "a buffer index is out of range";
        return false;
    }
    const auto& bytes = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of zero means the vectors are packed with no gaps; otherwise other attributes may
    // sit between them.
    std::size_t stride = view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(width);
    std::size_t start = view.byteOffset + a.byteOffset;
    // The last vector needs its own floats but not a whole stride after it. Ten positions at a
    // stride of 24 bytes need 24 * 9 + 12 = 228 bytes from the start. An empty accessor needs
    // nothing and avoids count - 1 wrapping round.
    std::size_t need =
        a.count == 0 ? 0 : start + stride * (a.count - 1) + sizeof(float) * static_cast<std::size_t>(width);
    if (need > bytes.size() || need > view.byteOffset + view.byteLength) {
        error = "accessor " + std::to_string(index) + " reads past the end of its buffer";
        return false;
    }
    out.resize(a.count * static_cast<std::size_t>(width));
    // Copying bytes avoids reading floats through a pointer that may not be aligned for them.
    for (std::size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<std::size_t>(width)], bytes.data() + start + i * stride,
                    sizeof(float) * static_cast<std::size_t>(width));
    return true;
}

// Widens indices of one, two or four bytes to 32 bits and checks each against the vertex count, so
// that Mesh can look up points without testing again. After a failure the output may be partly
// filled.
bool ReadIndices(const tinygltf::Model& model, int index, std::size_t vertexCount,
                 std::vector<std::uint32_t>& out, std::string& error) {
    out.clear();
    // Without an index accessor the vertices are taken in file order: six vertices give 0 to 5,
    // two triangles.
    if (index < 0) {
        for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return true;
    }
    if (index >= static_cast<int>(model.accessors.size())) {
        error = "an index accessor is out of range";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 ||
        a.bufferView >= static_cast<int>(model.bufferViews.size())) {
        error = "expected scalar indices";
        return false;
    }
    // Zero marks component types that cannot be indices, such as floats or signed integers.
    std::size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                       : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                       : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                   : 0;
    if (size == 0) {
        error = "indices must be unsigned integers";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = "a buffer index is out of range";
        return false;
    }
    const auto& bytes = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    std::size_t stride = view.byteStride ? view.byteStride : size;
    std::size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 && start + stride * (a.count - 1) + size > bytes.size()) {
        error = "indices read past the end of their buffer";
        return false;
    }
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = bytes.data() + start + i * stride;
        std::uint32_t v = 0;
        // The low byte comes first in the file: bytes 44 and 1 make 44 + 256 = 300.
        if (size == 1)
            v = p[0];
        else if (size == 2)
            v = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
        else
            std::memcpy(&v, p, 4);
        if (v >= vertexCount) {
            error = "an index points past the last vertex";
            return false;
        }
        out[i] = v;
    }
    return true;
}

// Holds references for the length of one ReadModel call. Its methods add to the same mesh and
// write their reason into the same error string, which ReadModel then prefixes with the file's
// name.
struct Reader {
    const tinygltf::Model& model;
    MeshData& out;
    std::string& error;

    bool Node(int index, const glm::mat4& parent, int depth) {
        // Scene roots start at depth 0, so 65 levels are accepted. The limit ends the recursion
        // when a node is its own descendant.
        if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) {
            error = "a node index is out of range, or the node tree loops";
            return false;
        }
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
        // The parent's transform goes on the left, so the node's own is applied first and children
        // inherit the product.
        glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model.meshes.size())) {
                error = "a mesh index is out of range";
                return false;
            }
            if (!Mesh(model.meshes[static_cast<std::size_t>(node.mesh)], world)) return false;
        }
        for (int child : node.children)
            if (!Node(child, world, depth + 1)) return false;
        return true;
    }

    // Bakes the world transform into the corners. Because of this a mesh used by two nodes is
    // written twice, each time in its own place.
    bool Mesh(const tinygltf::Mesh& mesh, const glm::mat4& world) {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // An unset mode of -1 counts as triangles. Strips, lines and points are passed over
            // without an error; a file holding nothing else fails later for having no triangles.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
            auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end()) {
                error = "a part has no positions";
                return false;
            }
            std::vector<float> points;
            if (!ReadFloats(model, position->second, 3, points, error)) return false;
            std::vector<std::uint32_t> indices;
            if (!ReadIndices(model, primitive.indices, points.size() / 3, indices, error)) return false;
            glm::vec3 colour(1.0f);
            if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size()))
                colour = LinearToSrgb(model.materials[static_cast<std::size_t>(primitive.material)]
                                          .pbrMetallicRoughness.baseColorFactor);
            // Flat shading: every triangle its own three corners with the face's normal.
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                glm::vec3 corner[3];
                for (int k = 0; k < 3; ++k) {
                    std::size_t v = std::size_t(indices[t + static_cast<std::size_t>(k)]) * 3;
                    corner[k] = glm::vec3(world * glm::vec4(points[v], points[v + 1], points[v + 2], 1.0f));
                }
                // The normal is taken from corners already in place, so uneven scaling needs no
                // separate normal matrix. It follows the winding in the file.
                glm::vec3 face = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
                // A triangle with no area has no direction, and normalising its zero vector would
                // give NaN.
                if (glm::dot(face, face) < 1e-14f) continue;
                glm::vec3 normal = glm::normalize(face);
                auto first = static_cast<std::uint32_t>(out.vertices.size());
                for (const glm::vec3& c : corner) out.vertices.push_back({c, normal, colour});
                out.indices.insert(out.indices.end(), {first, first + 1, first + 2});
                // The total runs across the whole file, as the parts share one output mesh.
                if (out.indices.size() / 3 > kMaxModelTriangles) {
                    error = "more than " + std::to_string(kMaxModelTriangles) + " triangles";
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace

bool ModelLibrary::ReadModel(const std::filesystem::path& file, MeshData& out, std::string& error) {
    out = MeshData{};
    std::string bytes;
    platform::FileRead read = platform::ReadFileBounded(file, bytes, platform::kMaxModelFileBytes);
    if (!read.ok()) {
        error = platform::FileReadMessage(file, read);
        return false;
    }
    return ReadModelBytes(bytes, file.string(), out, error);
}

bool ModelLibrary::ReadModelBytes(std::string_view bytes, const std::string& file, MeshData& out,
                                  std::string& error) {
    out = MeshData{};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(
        [](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
           void*) {
            return true; // our models are painted with flat colours: any picture is ignored
        },
        nullptr);
    // A model is one self-contained file: a buffer named by another path is never opened.
    tinygltf::FsCallbacks noFiles{};
    noFiles.FileExists = [](const std::string&, void*) { return false; };
    noFiles.ExpandFilePath = [](const std::string& path, void*) { return path; };
    noFiles.ReadWholeFile = [](std::vector<unsigned char>*, std::string* why, const std::string& path,
                               void*) {
        if (why) *why = path + ": a model's data must be inside its own file";
        return false;
    };
    noFiles.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
        return false;
    };
    loader.SetFsCallbacks(noFiles);
    tinygltf::Model model;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&model, &err, &warn,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()), "")) {
        error = file + ": not a binary glTF file (" + (err.empty() ? "unreadable" : err.substr(0, 200)) + ")";
        return false;
    }
    Reader reader{model, out, error};
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    bool ok = true;
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[static_cast<std::size_t>(scene)].nodes)
            if (!(ok = reader.Node(node, glm::mat4(1.0f), 0))) break;
    } else {
        for (std::size_t i = 0; i < model.meshes.size() && ok; ++i)
            ok = reader.Mesh(model.meshes[i], glm::mat4(1.0f));
    }
    if (!ok) {
        error = file + ": " + error;
        return false;
    }
    if (out.indices.empty()) {
        error = file + ": holds no triangles";
        return false;
    }
    return true;
}

bool ModelLibrary::LoadFolder(const std::filesystem::path& dir, std::string& error) {
    _models.clear();
    error.clear();
    std::error_code ec;
    // Returning here leaves the list empty and counts as success, so content without models is not
    // an error.
    if (!std::filesystem::is_directory(dir, ec)) return true;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".glb") files.push_back(it->path());
    // If listing breaks off, nothing is loaded, not even the files found so far.
    if (ec) {
        error = dir.string() + ": cannot list the folder (" + ec.message() + ")";
        return false;
    }
    // Directories are listed in no fixed order; sorting makes the order of error messages the same
    // on each run.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& file : files) {
        Entry entry{file.stem().string(), {}};
        std::string why;
        if (!ReadModel(file, entry.mesh, why)) {
            error += why + "\n";
            ok = false;
            continue;
        }
        _models.push_back(std::move(entry));
    }
    // Path order is not name order: "a-b.glb" sorts before "a.glb" because '-' comes before '.',
    // yet the name "a" comes before "a-b". Find needs name order.
    std::sort(_models.begin(), _models.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return ok;
}

int ModelLibrary::Find(std::string_view name) const {
    auto it = std::lower_bound(_models.begin(), _models.end(), name,
                               [](const Entry& e, std::string_view n) { return e.name < n; });
    // The search stops at the first name not less than the one asked for, which may be a different
    // one. With "box" and "crate" loaded, "cat" stops at "crate" and gives -1.
    if (it == _models.end() || it->name != name) return -1;
    return static_cast<int>(it - _models.begin());
}

// The number must be from 0 to Count() - 1. Corners are not shared between triangles, so a loaded
// model of 12 triangles reports 36 vertices.
ModelStats ModelLibrary::Stats(int model) const {
    const MeshData& m = Mesh(model);
    return {static_cast<int>(m.indices.size() / 3), static_cast<int>(m.vertices.size())};
}

// Created on the first call and kept until the program ends.
ModelLibrary& ModelLibrary::Shared() {
    static ModelLibrary library;
    return library;
}

} // namespace engine::render

// Feeds arbitrary bytes to the content loader as a level layout and a template (the two files split
// at the first NUL byte), as a designer's slip or a damaged file would. Whatever it is given the
// loader must answer with errors that name a file, never crash, hang or take memory without bound;
// what it accepts must build.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/anim/AnimTypes.h"
#include "engine/content/Content.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetLevel(engine::LogLevel::Off);
    // The types the layouts may name, of the services linked in.
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
    engine::RegisterAnimTypes();
    engine::RegisterPhysicsTypes();
    engine::content::RegisterContentTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    engine::Content content;
    content.AddFile("levels/level.json", std::string(bytes.substr(0, split)));
    if (split != std::string_view::npos)
        content.AddFile("templates/part.json", std::string(bytes.substr(split + 1)));
    const bool ok = content.Compile();
    if (ok != content.errors().empty()) std::abort();
    for (const engine::ContentError& e : content.errors())
        if (e.file != "levels/level.json" && e.file != "templates/part.json") std::abort();
    if (!ok) return 0;
    engine::World world;
    for (const std::string& name : content.templateNames()) world.Instantiate(*content.FindTemplate(name));
    return 0;
}

// Every type declared with a SKY_REGISTER_ macro in engine/ and game/ is known to the registry once
// the engine's and the game's type lists have run, as the game runs them at start: a component
// whose line is missing from its list fails here, not later in a content file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/AssetKinds.h"
#include "engine/core/Reflect.h"
#include "game/GameTypes.h"

namespace {

struct Declared {
    std::string macro; // COMPONENT, RECORD, ENUM, ENUM_NAMED, ASSET_KIND
    std::string name;  // the registered name
    std::string where; // file:line
};

// The declarations of one source file. A macro's use starts its line; its definition and the
// examples in comments do not.
void Scan(const std::filesystem::path& file, const std::string& relative, std::vector<Declared>& out) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex kUse(
        R"re((^|\n)[ \t]*SKY_REGISTER_(COMPONENT|RECORD|ENUM_NAMED|ENUM|ASSET_KIND)\(\s*([^,(){}]+?)\s*(,\s*(\w+)\s*,\s*"([^"]+)")?\s*[,)])re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kUse); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        Declared d;
        d.macro = m[2];
        d.name = d.macro == "ENUM_NAMED" ? std::string(m[6]) : std::string(m[3]);
        const auto line = 1 + std::count(text.begin(), text.begin() + m.position(3), '\n');
        d.where = relative + ":" + std::to_string(line);
        out.push_back(std::move(d));
    }
}

std::vector<Declared> DeclaredInSources() {
    const std::filesystem::path root = SKYRAID_SOURCE_DIR;
    std::vector<Declared> found;
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            Scan(entry.path(), std::filesystem::relative(entry.path(), root).string(), found);
        }
    }
    return found;
}

bool IsRegistered(const Declared& d) {
    const engine::Registry& registry = engine::Registry::Get();
    if (d.macro == "COMPONENT") return registry.FindComponent(d.name) != nullptr;
    if (d.macro == "RECORD") return registry.FindRecord(d.name) != nullptr;
    if (d.macro == "ASSET_KIND") return engine::content::AssetKinds::Get().Find(d.name) != nullptr;
    return registry.FindEnum(d.name) != nullptr;
}

} // namespace

TEST(TypeListTest, EveryTypeDeclaredInTheSourcesIsRegistered) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    const std::vector<Declared> declared = DeclaredInSources();
    // The scan itself must see the sources: the game alone declares well over a hundred types.
    ASSERT_GT(declared.size(), 150u) << "no declarations found under " << SKYRAID_SOURCE_DIR;
    for (const Declared& d : declared)
        EXPECT_TRUE(IsRegistered(d)) << d.where << ": " << d.name << " (SKY_REGISTER_" << d.macro
                                     << ") is not registered: add its line to the type list of its library "
                                        "(game/GameTypes.cpp or engine/<service>/<Service>Types.cpp)";
}

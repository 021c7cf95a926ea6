// The save file's cost on the main thread: a delayed save writes a whole file within one frame, and
// every level scene reads it back. Measured on a typical mid-game record.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/save/SaveFile.h"
#include "game/save/SaveXml.h"

namespace {

SaveData TypicalRecord() {
    SaveData data;
    data.saveName = "PlayerSave";
    PlayerSaveData& p = data.playerSaveData.emplace();
    p.isSoundOn = true;
    p.isHapticOn = true;
    p.FTUE_Completed = true;
    p.levelNo = p.levelNoText = 37;
    p.Turret_1_level = 6;
    p.Turret_2_level = 4;
    p.Turret_3_level = 3;
    p.AirShipSetted = 2;
    p.AirShipSpeed = 5.5f;
    p.BombLevel = 7;
    p.SpeedLevel = 5;
    p.mafia_1_damage = 25.3125f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f; // needs 9 digits
    p.mafia_2_damage = 7 * 1.2f * 1.2f * 1.2f;
    p.mafia_3_damage = 22.5f * 1.2f * 1.2f;
    p.fillableImage = 0.35f;
    p.totalSeconds = 18240;
    p.currency = 123457.f;
    return data;
}

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyraid-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_SaveFormat(benchmark::State& state) {
    SaveData data = TypicalRecord();
    for (auto _ : state) benchmark::DoNotOptimize(WriteSaveXml(data));
}
BENCHMARK(BM_SaveFormat);

// The whole save as the game does it, minus the wait for storage (fsync), which belongs to the device.
void BM_SaveWriteNoSync(benchmark::State& state) {
    Folder folder;
    std::filesystem::path file = folder.path / "PlayerSave.save";
    SaveData data = TypicalRecord();
    for (auto _ : state) {
        auto error = WriteSaveFile(RealFileSystem(), file, data, /*sync=*/false);
        if (error) state.SkipWithError(error->c_str());
    }
}
BENCHMARK(BM_SaveWriteNoSync);

void BM_SaveParse(benchmark::State& state) {
    std::string bytes = WriteSaveXml(TypicalRecord());
    for (auto _ : state) benchmark::DoNotOptimize(ReadSaveXml(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveParse);

void BM_SaveLoad(benchmark::State& state) {
    Folder folder;
    std::filesystem::path file = folder.path / "PlayerSave.save";
    WriteSaveFile(RealFileSystem(), file, TypicalRecord(), false);
    for (auto _ : state) {
        SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
        if (read.status != SaveFileStatus::Loaded) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_SaveLoad);

} // namespace
BENCHMARK_MAIN();

// Every file the game reads is outside input. Whatever stands at its path (a FIFO nobody writes to,
// a device, a folder, a link to a device, a file far too big, one cut short, random bytes), each
// reader ends promptly with an error that names the file, and never reads without end.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "TempFolder.h"
#include "app/PlayScript.h"
#include "engine/content/Content.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/NotificationsStore.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Font.h"
#include "engine/render/ModelLibrary.h"
#include "game/save/SaveFile.h"
#include "game/sim/Replay.h"

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A reader: where its file goes inside a fresh folder, how large it may be, a good file to cut
// short, and the read itself (false and an error for a bad file).
struct Reader {
    const char* name;
    const char* file; // inside the folder
    size_t limit;
    std::string good;
    std::function<bool(const fs::path& folder, const fs::path& file, std::string& error)> read;
};

std::vector<Reader> Readers() {
    const fs::path content = SKYRAID_CONTENT_DIR;
    return {
        {"save", "PlayerSave.save", kLargestSaveFile,
         FileText(fs::path(SKYRAID_SAVE_TEST_DATA) / "default.save"),
         [](const fs::path&, const fs::path& file, std::string& error) {
             SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
             error = read.error;
             return read.status == SaveFileStatus::Loaded;
         }},
        {"font", "fonts/DejaVuSans.ttf", engine::platform::kMaxFontFileBytes,
         FileText(content / "fonts" / "DejaVuSans.ttf"),
         [](const fs::path&, const fs::path& file, std::string& error) {
             engine::render::Font font;
             return font.Load(file.string(), error);
         }},
        {"model", "models/Humvee.glb", engine::platform::kMaxModelFileBytes,
         FileText(content / "models" / "Humvee.glb"),
         [](const fs::path&, const fs::path& file, std::string& error) {
             engine::render::MeshData mesh;
             return engine::render::ModelLibrary::ReadModel(file, mesh, error);
         }},
        {"content", "scenes/main.json", engine::platform::kMaxContentFileBytes,
         R"({"scene": "main", "objects": [{"name": "Camera", "components": {}}]})",
         [](const fs::path& folder, const fs::path&, std::string& error) {
             engine::Content content;
             bool ok = content.LoadDirectory(folder);
             error = content.ErrorReport();
             return ok;
         }},
        {"reminders", "reminders.json", engine::platform::kMaxRemindersFileBytes,
         R"({"nextId": 2, "pending": [{"id": 1, "due": 1766650000, "title": "Fuel", "message": "Full"}]})",
         [](const fs::path& folder, const fs::path&, std::string& error) {
             engine::notifications::Store store;
             return engine::notifications::ReadStore(folder, store, error);
         }},
        {"replay", "run.replay", kMaxReplayBytes,
         "skyraid-replay 2\nsteps 3\ns 0 0 1\ns 2 0.5 0\nend lost 9 time\n",
         [](const fs::path&, const fs::path& file, std::string& error) {
             return ReadReplay(file, error).has_value();
         }},
        {"script", "play.txt", engine::platform::kMaxScriptFileBytes,
         "30 down 360 900\n31 move 420 860\n60 up 420 860\n90 win\n",
         [](const fs::path&, const fs::path& file, std::string& error) {
             return ReadPlayScript(file.string(), error).has_value();
         }},
    };
}

// What stands at the reader's path: made in `file` (its folder exists).
struct Kind {
    const char* name;
    std::function<void(const fs::path& file, const Reader& reader)> make;
};

std::vector<Kind> Kinds() {
    return {
        {"a FIFO nobody writes to",
         [](const fs::path& file, const Reader&) { ::mkfifo(file.c_str(), 0600); }},
        {"a device", [](const fs::path& file, const Reader&) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file, const Reader&) { fs::create_directory(file); }},
        {"a link to a device",
         [](const fs::path& file, const Reader&) { fs::create_symlink("/dev/urandom", file); }},
        {"too big",
         [](const fs::path& file, const Reader& reader) {
             std::ofstream(file, std::ios::binary) << reader.good;
             fs::resize_file(file, reader.limit + 1); // sparse: costs no disk
         }},
        {"cut short",
         [](const fs::path& file, const Reader& reader) {
             std::ofstream(file, std::ios::binary) << reader.good.substr(0, reader.good.size() * 2 / 3);
         }},
        {"random bytes",
         [](const fs::path& file, const Reader&) {
             std::mt19937 random(29);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             std::ofstream(file, std::ios::binary) << bytes;
         }},
    };
}

long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(BadFiles, EveryReaderEndsPromptlyWithANamedErrorForEveryKindOfBadFile) {
    for (const Reader& reader : Readers()) {
        {
            // The good file reads: the cases below fail for what stands at the path, not for the setup.
            testdata::TempFolder folder;
            fs::path file = folder.path() / reader.file;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << reader.good;
            std::string error;
            EXPECT_TRUE(reader.read(folder.path(), file, error)) << reader.name << ": " << error;
        }
        for (const Kind& kind : Kinds()) {
            SCOPED_TRACE(std::string(reader.name) + " file that is " + kind.name);
            testdata::TempFolder folder;
            fs::path file = folder.path() / reader.file;
            fs::create_directories(file.parent_path());
            kind.make(file, reader);
            long before = PeakKilobytes();
            auto start = std::chrono::steady_clock::now();
            std::string error;
            EXPECT_FALSE(reader.read(folder.path(), file, error));
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
            EXPECT_NE(error.find(fs::path(reader.file).filename().string()), std::string::npos) << error;
        }
    }
}

TEST(BadFiles, KindsThatAreNotFilesAreNamedForWhatTheyAre) {
    testdata::TempFolder folder;
    std::string bytes;
    ::mkfifo((folder / "fifo").c_str(), 0600);
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/zero", folder / "zero");
    using engine::platform::ReadFileBounded;
    EXPECT_EQ(ReadFileBounded(folder / "fifo", bytes, 10).error, "not a regular file but a FIFO");
    EXPECT_EQ(ReadFileBounded(folder / "folder", bytes, 10).error, "not a regular file but a folder");
    EXPECT_EQ(ReadFileBounded(folder / "zero", bytes, 10).error, "not a regular file but a device");
    EXPECT_EQ(ReadFileBounded(folder / "none", bytes, 10).status, engine::platform::ReadStatus::Missing);
    std::ofstream(folder / "eleven") << "eleven byte";
    EXPECT_EQ(ReadFileBounded(folder / "eleven", bytes, 10).error, "larger than 10 bytes");
    EXPECT_TRUE(ReadFileBounded(folder / "eleven", bytes, 11).ok());
    EXPECT_EQ(bytes, "eleven byte");
}

// The events file is only ever added to: what stands at its path is never waited on nor written into,
// and it stops growing at its limit.
TEST(BadFiles, TheEventsFileIsNeverWaitedOnNorWrittenThroughALink) {
    for (const char* kind : {"fifo", "folder", "device link"}) {
        SCOPED_TRACE(kind);
        testdata::TempFolder folder;
        fs::path file = folder / "analytics.jsonl";
        if (std::string(kind) == "fifo") ::mkfifo(file.c_str(), 0600);
        if (std::string(kind) == "folder") fs::create_directory(file);
        if (std::string(kind) == "device link") fs::create_symlink("/dev/full", file);
        engine::analytics::JsonLinesFileSink sink(folder.path());
        auto start = std::chrono::steady_clock::now();
        sink.Send("LevelStarted", {{"level", int32_t{1}}});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(sink.failures(), 1);
    }
    testdata::TempFolder folder;
    fs::path file = folder / "analytics.jsonl";
    std::ofstream(file) << "{}\n";
    fs::resize_file(file, engine::platform::kMaxAnalyticsFileBytes - 4);
    engine::analytics::JsonLinesFileSink sink(folder.path());
    sink.Send("LevelStarted", {{"level", int32_t{1}}});
    EXPECT_EQ(sink.failures(), 1);
    EXPECT_EQ(fs::file_size(file), engine::platform::kMaxAnalyticsFileBytes - 4);
}

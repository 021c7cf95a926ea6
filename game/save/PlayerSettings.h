#pragma once
// The player's switches that the save file has no field for (music, camera shake, screen flash, the
// ghost of the best run),
// kept in a small file of their own beside it: the save's name with ".settings" in place of
// ".save". One switch a line, `name on` or `name off`; a line the game does not know is passed
// over, so an older or newer game reads what it can. A missing file means every switch on.

#include <filesystem>
#include <string>

#include "game/save/SaveFileSystem.h"

struct PlayerSettings {
    bool music = true;
    bool cameraShake = true;
    bool screenFlash = true;
    bool ghost = true;
    bool operator==(const PlayerSettings&) const = default;
};

// No settings file the game writes comes near this; a larger one is refused unread.
inline constexpr size_t kLargestSettingsFile = 4096;

// The settings file that goes with a save file.
std::filesystem::path SettingsFilePath(const std::filesystem::path& saveFile);

std::string WriteSettingsText(const PlayerSettings& settings);
// Reads what it knows from `text` into `settings`; `problem` names the first line it could not
// read (the rest is read all the same).
void ReadSettingsText(std::string_view text, PlayerSettings& settings, std::string* problem = nullptr);

// --- Small files beside the save ----------------------------------------------------------------------
// Replaces `file` with `text` in one step (a temporary file renamed over it), as the save is
// replaced; `what` names the kind of file in the error.
FsError ReplaceSideFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view text,
                        std::string_view what);
// The whole of `file` into `bytes`: false when it is missing or cannot be read (then `error`, when
// given, says why; a missing file is no error).
bool ReadSideFile(SaveFileSystem& fs, const std::filesystem::path& file, size_t limit, std::string& bytes,
                  std::string_view what, std::string* error);

// Replaces the file in one step (a temporary file renamed over it), as the save is replaced.
FsError WriteSettingsFile(SaveFileSystem& fs, const std::filesystem::path& file,
                          const PlayerSettings& settings);
// The switches in `file`, every one on when it is missing; `error` says what was wrong with a file
// that could not be read or held a line the game could not read.
PlayerSettings ReadSettingsFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string* error);

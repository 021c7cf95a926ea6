#pragma once
// The small files the game keeps beside the save (the day's battlefield, the personal bests): each
// replaced as the save is, through a temporary file renamed over it, so that a kill at any moment
// leaves the old file or the new one and never a torn one.

#include <filesystem>
#include <string_view>

#include "game/save/SaveFileSystem.h"

// Writes `bytes` to "<file>.tmp", flushes it to storage and renames it over `file`. On failure the
// old file is left as it was and the error names the file. Anything but a regular file at `file`
// is refused and left as it is.
FsError WriteSideFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view bytes);

// The data folder's file of that name; empty when the data folder cannot be had.
std::filesystem::path SideFilePath(std::string_view name);

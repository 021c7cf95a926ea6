#pragma once
// Where the game's content folder is, and the rules of play its files must keep: one answer for the
// window, the headless sim and check-content alike.

#include <filesystem>
#include <string>

#include "engine/content/Content.h"

// The folder asked for; else the working folder's `content`; else the installed one beside the
// program (PREFIX/share/skyraid for PREFIX/bin/skyraid); else the source tree's the build was
// configured with; else one beside the program or above it; else "content".
std::filesystem::path FindContentFolder(const std::string& asked);

// The layers the game's components need and what makes a level winnable.
engine::ContentRules GameContentRules();

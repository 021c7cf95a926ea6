#pragma once
// A run as the text of a link's fragment: "run=1." then the run's text, compressed, with its
// length and a checksum, in URL-safe base64. Opening a link refuses, with a message a player can
// read, one made by another build of the game, one damaged on the way (cut short, a character
// changed) and one too large to be a run.
//
//     https://example.org/skyraid/#run=1.AAAB...

#include <optional>
#include <string>
#include <string_view>

#include "game/share/SharedRun.h"

// Links stay far below this (a long level is some tens of thousands of characters).
inline constexpr size_t kMaxRunLinkChars = size_t{512} << 10;

// The fragment's text, without the '#'.
std::string RunLinkFragment(const SharedRun& run);
// The run of a fragment ("run=1...." as it follows the '#'), when it is a run of `thisBuild`;
// otherwise `error` says why it is refused.
std::optional<SharedRun> RunFromLinkFragment(std::string_view fragment, std::string_view thisBuild,
                                             std::string& error);

// --- The compression the link uses (a plain LZ77, small enough to read in one go) -------------------
std::string CompressRunBytes(std::string_view bytes);
// Nothing when the stream is damaged or would give more than `most` bytes.
std::optional<std::string> DecompressRunBytes(std::string_view packed, size_t most);

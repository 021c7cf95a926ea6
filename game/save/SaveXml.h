#pragma once
// The save file's XML text. Writing gives the exact bytes of the format players' devices already
// hold (byte-order mark, declaration, two-space indent, LF, no line break at the end); reading takes
// any well-formed file of that shape, matches elements by name and keeps defaults for what is absent.

#include <optional>
#include <string>
#include <string_view>

#include "game/save/SaveData.h"

// --- Writing ------------------------------------------------------------------------------------------
std::string WriteSaveXml(const SaveData& data);
// The same text into `out`, replacing what it held: a buffer kept from save to save is written
// into without asking the heap for more once it has held one save.
void WriteSaveXml(const SaveData& data, std::string& out);

// --- Reading ------------------------------------------------------------------------------------------
struct SaveReadResult {
    SaveData data;                    // meaningful only when there is no error
    std::optional<std::string> error; // what is wrong with the text, with line and column or field
    bool ok() const { return !error.has_value(); }
};

// `bytes` is the whole file; nothing in it can make this crash or throw.
SaveReadResult ReadSaveXml(std::string_view bytes);

// --- Messages -----------------------------------------------------------------------------------------
// A piece of a file's text for one log line: at most 40 bytes of it (never half a character),
// control characters shown as \xNN, and when cut, how long it really is.
std::string QuoteForLog(std::string_view text);

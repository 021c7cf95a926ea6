#include "game/save/SaveXml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "game/save/SaveNumbers.h"

namespace {

// The root's start tag is left open here: WriteSaveXml closes it with " />" for an empty record or
// ">" for one with content.
constexpr std::string_view kHeader = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                     "<SaveData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                     "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// Text content as XML needs it. Control characters XML cannot hold literally are written as
// character references so that a name read back is the name written.
void AppendEscaped(std::string& out, std::string_view text) {
    // The cast matters where char is signed: the bytes of a UTF-8 character would be negative,
    // pass as below 0x20 and be escaped one by one. A carriage return is escaped too, as "&#xD;",
    // because an XML parser turns a literal one into a line feed.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                out += fmt::format("&#x{:X};", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
}

// The break goes before a line and not after it, which is why the finished file has none at its
// end.
void AppendLine(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// The name goes in unescaped, so it must already be a valid XML name; only the text is escaped.
void AppendElement(std::string& out, int depth, std::string_view name, std::string_view text) {
    AppendLine(out, depth);
    if (text.empty()) {
        fmt::format_to(std::back_inserter(out), "<{} />", name);
        return;
    }
    fmt::format_to(std::back_inserter(out), "<{}>", name);
    AppendEscaped(out, text);
    fmt::format_to(std::back_inserter(out), "</{}>", name);
}

// The AppendField overloads write at depth 2, four spaces in, which fits only children of
// playerSaveData.
void AppendField(std::string& out, const char* name, bool value) {
    AppendElement(out, 2, name, FormatSaveBool(value));
}
void AppendField(std::string& out, const char* name, int32_t value) {
    AppendElement(out, 2, name, FormatSaveInt(value));
}
void AppendField(std::string& out, const char* name, float value) {
    AppendElement(out, 2, name, FormatSaveFloat(value));
}
// A list {3, 7} becomes an element holding <int>3</int> and <int>7</int>, each on its own line at
// depth 3. An empty one is a single self-closed tag.
void AppendField(std::string& out, const char* name, const std::vector<int32_t>& list) {
    if (list.empty()) {
        AppendElement(out, 2, name, {});
        return;
    }
    AppendLine(out, 2);
    fmt::format_to(std::back_inserter(out), "<{}>", name);
    for (int32_t item : list) AppendElement(out, 3, "int", FormatSaveInt(item));
    AppendLine(out, 2);
    fmt::format_to(std::back_inserter(out), "</{}>", name);
}

// --- Reading helpers -----------------------------------------------------------------------------------

// All character data directly inside an element (text and CDATA pieces joined).
std::string ElementText(const pugi::xml_node& element) {
    // Text inside nested elements is not gathered, and comments between two pieces of text drop
    // out.
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

std::string LineAndColumn(std::string_view bytes, ptrdiff_t offset) {
    if (offset < 0) offset = 0;
    if (static_cast<size_t>(offset) > bytes.size()) offset = static_cast<ptrdiff_t>(bytes.size());
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset; ++i) {
        if (bytes[static_cast<size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// The ReadField overloads return nothing on success and a message on failure. The single-value
// ones leave the field as it was when the text does not parse.
std::optional<std::string> ReadField(const pugi::xml_node& element, const char* name, bool& field) {
    std::string text = ElementText(element);
    if (auto value = ParseSaveBool(text)) {
        field = *value;
        return std::nullopt;
    }
    return fmt::format("playerSaveData/{}: {} is not true or false", name, QuoteForLog(text));
}

std::optional<std::string> ReadField(const pugi::xml_node& element, const char* name, int32_t& field) {
    std::string text = ElementText(element);
    if (auto value = ParseSaveInt(text)) {
        field = *value;
        return std::nullopt;
    }
    return fmt::format("playerSaveData/{}: {} is not a whole number in the 32-bit range", name,
                       QuoteForLog(text));
}

std::optional<std::string> ReadField(const pugi::xml_node& element, const char* name, float& field) {
    std::string text = ElementText(element);
    if (auto value = ParseSaveFloat(text)) {
        field = *value;
        return std::nullopt;
    }
    return fmt::format("playerSaveData/{}: {} is not a number in the 32-bit float range", name,
                       QuoteForLog(text));
}

// Items are appended without clearing the list, which is what lets a repeated list element gather.
// Children not called "int" are ignored, and items ahead of a bad one stay in the list.
std::optional<std::string> ReadField(const pugi::xml_node& element, const char* name,
                                     std::vector<int32_t>& list) {
    for (pugi::xml_node item : element.children("int")) {
        std::string text = ElementText(item);
        auto value = ParseSaveInt(text);
        if (!value)
            return fmt::format("playerSaveData/{}/int: {} is not a whole number in the 32-bit range", name,
                               QuoteForLog(text));
        list.push_back(*value);
    }
    return std::nullopt;
}

// Each child element is held against the whole field list, so the order in the file does not
// matter and an element that matches no field is ignored.
std::optional<std::string> ReadPlayer(const pugi::xml_node& element, PlayerSaveData& player) {
    std::optional<std::string> error;
    // Files are matched by element name. As the file's own serializer reads them, a field given
    // again is passed over unread, so its first value stands; a list given again gathers the items
    // of each.
    std::vector<std::string_view> seen;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view childName = child.name();
        // ForEachField is not stopped from in here: a return leaves only this call, so the error
        // test keeps later fields from running once one has failed.
        ForEachField(player, [&](const char* name, auto& field) {
            if (error || childName != name) return;
            constexpr bool kList = std::is_same_v<std::decay_t<decltype(field)>, std::vector<int32_t>>;
            if (!kList) {
                for (std::string_view done : seen)
                    if (done == childName) return;
                // Noted before the value is read. The views point at names owned by the parsed
                // document, which ReadSaveXml keeps alive for the whole call.
                seen.push_back(childName);
            }
            error = ReadField(child, name, field);
        });
        if (error) return error;
    }
    return std::nullopt;
}

} // namespace

std::string WriteSaveXml(const SaveData& data) {
    std::string out;
    out.reserve(1536);
    WriteSaveXml(data, out);
    return out;
}

void WriteSaveXml(const SaveData& data, std::string& out) {
    out.clear();
    out += kHeader;
    // A record with nothing in it closes its root at once, as the files of older builds did.
    if (!data.saveName && !data.playerSaveData) {
        out += " />";
        return;
    }
    out += '>';
    if (data.saveName) AppendElement(out, 1, "saveName", *data.saveName);
    if (data.playerSaveData) {
        AppendLine(out, 1);
        out += "<playerSaveData>";
        ForEachField(*data.playerSaveData,
                     [&](const char* name, const auto& field) { AppendField(out, name, field); });
        AppendLine(out, 1);
        out += "</playerSaveData>";
    }
    out += "\n</SaveData>";
}

SaveReadResult ReadSaveXml(std::string_view bytes) {
    SaveReadResult result;
    pugi::xml_document document;
    // A name of blanks only is still a name; keep lone white-space text.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer parses a copy, so `bytes` is still unchanged when LineAndColumn counts through
    // it for the message below.
    pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!parsed) {
        result.error = fmt::format("not well-formed XML at {}: {}", LineAndColumn(bytes, parsed.offset),
                                   parsed.description());
        return result;
    }
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "SaveData") {
        result.error = fmt::format("the root element is {}, expected <SaveData>", QuoteForLog(root.name()));
        return result;
    }
    // The first of each is read; one given again is passed over, never wiping what came before.
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        // A second saveName fails this test, matches nothing further down and is dropped, as is an
        // element with an unknown name.
        if (name == "saveName" && !result.data.saveName) {
            result.data.saveName = ElementText(child);
        } else if (name == "playerSaveData" && !result.data.playerSaveData) {
            // Created with its defaults before any field is read, so fields the file lacks keep
            // them, and an empty element still counts as a present player record.
            result.data.playerSaveData.emplace();
            if (auto error = ReadPlayer(child, *result.data.playerSaveData)) {
                // Fields read before the bad one remain in result.data, so callers must check ok()
                // before using it.
                result.error = std::move(error);
                return result;
            }
        }
    }
    return result;
}

// If a two-byte character fills bytes 39 and 40, counted from 0, the cut at 40 steps back to 39
// and leaves that character out whole. The limit applies to the source bytes; escapes such as \x01
// can make the quoted text longer.
std::string QuoteForLog(std::string_view text) {
    constexpr size_t kShown = 40;
    size_t shown = text.size();
    if (shown > kShown) {
        shown = kShown;
        // Back to the start of a UTF-8 sequence, so the cut never splits a character.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string out = "\"";
    for (char c : text.substr(0, shown)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            out += fmt::format("\\x{:02X}", u);
        else
            out += c;
    }
    // The size given is that of the whole text, not of the part shown.
    if (shown < text.size()) return out + fmt::format("...\" ({} bytes)", text.size());
    return out + '"';
}

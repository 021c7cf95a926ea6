/*
 * Drops lines below a minimum level and hands the rest to a replaceable sink, or to standard error
 * while that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
LogLevel gLevel = LogLevel::Info;
// Built on first use, so static initialisers elsewhere can already log.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
const char* Name(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    default:
        return "";
    }
}
} // namespace

void SetLevel(LogLevel minimum) {
    gLevel = minimum;
}
LogLevel Level() {
    return gLevel;
}
void SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void Write(LogLevel level, std::string_view line) {
    if (level < gLevel) return;
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // A string_view need not end in a zero, so its length bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(line.size()), line.data());
}

} // namespace engine::log

#pragma once
// The engine's debug log: plain lines with a level, to standard error by default.
// Tests swap the sink to read what was logged.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

namespace log {
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetLevel(LogLevel minimum);
LogLevel Level();
void SetSink(Sink sink); // empty restores standard error
void Write(LogLevel level, std::string_view line);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) {
    if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) {
    if (Level() <= LogLevel::Info) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warning(fmt::format_string<A...> f, A&&... a) {
    if (Level() <= LogLevel::Warning) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) {
    if (Level() <= LogLevel::Error) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
} // namespace log

} // namespace engine

#include "engine/platform/Analytics.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ReadFile.h"

namespace engine::analytics {

namespace {
std::shared_ptr<Sink>& Installed() {
    static std::shared_ptr<Sink> sink;
    return sink;
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

// JSON has no NaN or infinity, so a double that is not finite is written as null.
void AppendJsonValue(std::string& out, const Field::Value& v) {
    if (auto* i = std::get_if<int64_t>(&v))
        out += std::to_string(*i);
    else if (auto* d = std::get_if<double>(&v))
        out += std::isfinite(*d) ? fmt::format("{}", *d) : "null";
    else if (auto* b = std::get_if<bool>(&v))
        out += *b ? "true" : "false";
    else
        AppendJsonString(out, std::get<std::string>(v));
}
} // namespace

void SetSink(std::shared_ptr<Sink> sink) {
    Installed() = std::move(sink);
}
std::shared_ptr<Sink> CurrentSink() {
    return Installed();
}

void Send(std::string_view event, std::initializer_list<Field> fields) {
    // Naming the vector type selects the other overload; passing the list on as it is would
    // recurse.
    Send(event, std::vector<Field>(fields));
}

void Send(std::string_view event, const std::vector<Field>& fields) {
    // This copy also keeps the old sink alive until the call returns.
    std::shared_ptr<Sink> sink = Installed(); // a sink may replace itself while sending
    if (!sink) return;
    try {
        sink->Send(event, fields);
    } catch (const std::exception& e) {
        log::Warning("analytics: event '{}' not sent: {}", event, e.what());
    } catch (...) {
        log::Warning("analytics: event '{}' not sent", event);
    }
}

// Line breaks inside names and values are escaped, so the result stays on one line. Event "X" with
// field n = 2 and no timestamp gives {"event":"X","fields":{"n":2},"time":""}.
std::string JsonLine(std::string_view event, const std::vector<Field>& fields, std::string_view timestamp) {
    std::string line = "{\"event\":";
    AppendJsonString(line, event);
    line += ",\"fields\":{";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        AppendJsonString(line, fields[i].name);
        line += ':';
        AppendJsonValue(line, fields[i].value);
    }
    line += "},\"time\":";
    AppendJsonString(line, timestamp);
    line += '}';
    return line;
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

JsonLinesFileSink::JsonLinesFileSink(const std::filesystem::path& folder, const std::string& fileName,
                                     Clock clock)
    : path_(folder / fileName), clock_(std::move(clock)) {}

void JsonLinesFileSink::Send(std::string_view event, const std::vector<Field>& fields) {
    // The file is opened for each event: events are rare, and a folder that comes back (or a file
    // someone deleted) works again from the next event on.
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    // Never waiting on a FIFO, never writing into a device, never growing without end.
    std::string problem =
        platform::AppendFileBounded(path_, JsonLine(event, fields, clock_ ? clock_() : std::string()) + '\n',
                                    platform::kMaxAnalyticsFileBytes);
    if (problem.empty()) {
        platform::DataFolderWritten();
        return;
    }
    if (failures_++ == 0)
        log::Warning("analytics: cannot append to {} ({}); events are dropped", path_.string(), problem);
}

} // namespace engine::analytics

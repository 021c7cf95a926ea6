#pragma once
// Analytics: milestones of play sent to the publisher's service through a sink. Sending never waits
// for an answer and never fails the game: a sink that throws or cannot write is logged and ignored.
// The default sink appends one JSON object per line to a file in the persistent data folder:
//     {"event":"MissionCompleted","fields":{"missionId":"3","reward":"100"},"time":"2026-01-02T03:04:05.678Z"}

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::analytics {

// --- Events ---------------------------------------------------------------------------------------
struct Field {
    using Value = std::variant<int64_t, double, bool, std::string>;
    Field(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Field(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Field(std::string n, int32_t v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    Field(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Field(std::string n, double v) : name(std::move(n)), value(v) {}
    Field(std::string n, bool v) : name(std::move(n)), value(v) {}
    std::string name;
    Value value;
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Send(std::string_view event, const std::vector<Field>& fields) = 0;
};

// --- Sending --------------------------------------------------------------------------------------
void SetSink(std::shared_ptr<Sink> sink); // nullptr: events go nowhere (the start-up state)
std::shared_ptr<Sink> CurrentSink();
void Send(std::string_view event, std::initializer_list<Field> fields = {});
void Send(std::string_view event, const std::vector<Field>& fields);

// --- The default sink -----------------------------------------------------------------------------
// One line of JSON for an event: its name, its fields and the timestamp.
std::string JsonLine(std::string_view event, const std::vector<Field>& fields, std::string_view timestamp);
// Now in UTC, ISO 8601 with milliseconds ("2026-01-02T03:04:05.678Z").
std::string UtcTimestamp();

class JsonLinesFileSink final : public Sink {
public:
    using Clock = std::function<std::string()>;
    // Appends to folder/fileName, creating the folder when missing; `clock` stamps each event.
    explicit JsonLinesFileSink(const std::filesystem::path& folder,
                               const std::string& fileName = "analytics.jsonl", Clock clock = UtcTimestamp);
    void Send(std::string_view event, const std::vector<Field>& fields) override;
    const std::filesystem::path& path() const { return path_; }
    int failures() const { return failures_; } // events that could not be written

private:
    std::filesystem::path path_;
    Clock clock_;
    int failures_ = 0;
};

} // namespace engine::analytics

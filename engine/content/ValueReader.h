#pragma once
// Reads one authored value against its field's registered type, reporting every mismatch with the
// file, the object path and the field. References are kept as written (paths, ids) for the tree
// compiler to resolve once the whole tree is known.

#include <string>

#include "engine/content/Compiler.h"

namespace engine::content {

// A JSON number as a float; false for anything else, or a number beyond what a float holds.
bool FloatOf(const Json& j, float& out);
// A JSON whole number as an int32_t; false for anything else or out of its range.
bool Int32Of(const Json& j, int32_t& out);

struct ValueReader {
    Content::State& state;
    const Content::State::File* file;
    std::string objectPath;
    bool allowRefs = true;
    std::string usedBy; // set while reading a data entry on behalf of a field elsewhere
    // Inside a tree, the object path is worked out from the node only when there is an error.
    const Prototype* tree = nullptr;
    int32_t node = -1;

    std::string ObjectPath() const { return tree ? tree->PathOf(node) : objectPath; }

    void Error(const std::string& field, std::string message) const;
    Value Read(const Json& j, const TypeDesc& type, const std::string& field);
    // A record's fields from an object: unknown keys and missing required fields are errors.
    void ReadRecord(const Json& j, const RecordDesc& record, std::vector<FieldValue>& out,
                    const std::string& field);

private:
    Value ReadRef(const Json& j, const TypeDesc& type, const std::string& field);
    void ReadPlain(const Json& j, const TypeDesc& type, const std::string& field, Value& v); // bool .. enum
    void ReadTemplate(const Json& j, const std::string& field, Value& v);
    void ReadAsset(const Json& j, const TypeDesc& type, const std::string& field, Value& v);
    void ReadEvents(const Json& j, Value& out, const std::string& field);
    // One call of an event list; false (with the fault noted) when it is left out.
    bool ReadEvent(const Json& call, const std::string& at, EventProto& e);
    bool FindEventAction(const std::string& component, const std::string& action, const std::string& at,
                         EventProto& e);
    bool ReadEventArg(const Json* arg, const std::string& called, const std::string& argField, EventProto& e);
    Value FromData(const Json& j, const TypeDesc& type, const std::string& field);
};

} // namespace engine::content

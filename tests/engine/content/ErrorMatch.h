#pragma once
// What the content error tables check: that a compile reported one error at the exact place (file,
// object path, field) whose message says what was wanted; and a test name made from a case's words.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/content/Content.h"

inline ::testing::AssertionResult ReportsErrorAt(const engine::Content& content, const std::string& file,
                                                 const std::string& objectPath, const std::string& field,
                                                 const std::string& message) {
    for (const engine::ContentError& e : content.errors())
        if (e.file == file && e.objectPath == objectPath && e.field == field &&
            e.message.find(message) != std::string::npos)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "wanted: " << file << ": " << objectPath << ": " << field << ": ..." << message << "...\ngot:\n"
           << content.ErrorReport();
}

// "key given twice" -> "keygiventwice"
inline std::string CaseName(const char* words) {
    std::string name;
    for (const char* p = words; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

#pragma once
// The content tables' broken-entry cases: a small valid table, one piece of it replaced, and
// the error the reader must give - the file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/type_info.hpp"

namespace seabed::test {

struct BrokenCase {
    const char* replace;  // a piece of a small valid table...
    const char* with;     // ...and what takes its place
    const char* field;    // the field the error names
};

inline void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.field; }

// Writes `table` to a file `read` must take, then the table broken as `c` says, which `read`
// must refuse with a ContentError naming the file and the field.
template <class Read>
void ExpectBrokenEntryNamed(std::string table, const BrokenCase& c, const char* stem, Read read) {
    const auto at = table.find(c.replace);
    ASSERT_NE(at, std::string::npos) << c.replace;
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::string(stem) + "-" + std::to_string(::getpid()) + ".json"))
                                 .string();
    std::ofstream(path) << table;
    EXPECT_NO_THROW(read(path)) << "the table before the fault";
    table.replace(at, std::string_view(c.replace).size(), c.with);
    std::ofstream(path) << table;
    try {
        read(path);
        ADD_FAILURE() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string m = e.what();
        EXPECT_EQ(m.rfind(path + ": " + c.field, 0), 0u) << m;
    }
    std::filesystem::remove(path);
}

}  // namespace seabed::test

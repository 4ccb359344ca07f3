/*
 * Isolates each preference test on disk and in the log: SetUp creates the folder and then installs
 * the sink, and TearDown undoes both. StorePath() only names a file in that folder and doesn't
 * create it. A fixture that overrides SetUp must call this one before it uses dir_.
 */
#pragma once
// A fresh folder per test and a record of every error the store logs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.hpp"

namespace seabed::testing_prefs {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "seabed-prefs-XXXXXX");
        // mkdtemp writes the random letters over the X's in place, so afterwards the pattern is
        // the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log::SetQuiet(true);
        log::SetSink([this](log::Level level, std::string_view text) {
            if (level == log::Level::Error) errors_.emplace_back(text);
        });
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is.
        log::SetSink({});
        log::SetQuiet(false);
        std::error_code ignored;
        // A test may have made the folder read-only, and its entries couldn't be deleted then. The
        // error codes are ignored so that cleaning up can't throw.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path StorePath() const { return dir_ / "prefs.db"; }

    std::filesystem::path dir_;
    std::vector<std::string> errors_;
};

}  // namespace seabed::testing_prefs

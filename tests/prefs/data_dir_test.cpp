/*
 * Checks which data folder results from different values of XDG_DATA_HOME and HOME. Each test
 * first guards both variables with an EnvVar, then changes them through it, and the guards put the
 * old values back on the way out, even after a failure.
 */
#include "engine/prefs/data_dir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace seabed {
namespace {

// Restores one environment variable when the test ends.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        // Copies the text, since a later setenv may overwrite what getenv points to.
        if (const char* value = getenv(name)) saved_ = value;
    }
    ~EnvVar() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string.
    std::optional<std::string> saved_;
};

struct DirCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DefaultDataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const EnvVar xdg("XDG_DATA_HOME");
    const EnvVar home("HOME");
    const DirCase cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/seabed"},
        {"/data/xdg/", "/home/p", "/data/xdg/seabed"},
        {nullptr, "/home/p", "/home/p/.local/share/seabed"},
        {"", "/home/p", "/home/p/.local/share/seabed"},
        {"relative/dir", "/home/p", "/home/p/.local/share/seabed"},
    };
    for (const auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        // Normalising folds a doubled separator, so "/data/xdg/" and "/data/xdg" may give the same
        // result.
        EXPECT_EQ(DefaultDataDir().lexically_normal(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DefaultDataDir, WithoutHomeStillGivesAnAbsoluteFolder) {
    const EnvVar xdg("XDG_DATA_HOME");
    const EnvVar home("HOME");
    xdg.Set(nullptr);
    home.Set(nullptr);
    const auto dir = DefaultDataDir();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "seabed");
}

}  // namespace
}  // namespace seabed

// A store the game may not write, or not even open, is never moved aside or changed: the player
// plays on (from the file's values when they can be read) and is told that progress can't be
// saved. A full disk keeps the last committed value and says so once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_preferences.hpp"
#include "prefs_fixture.hpp"

namespace seabed::testing_prefs {
namespace {

namespace fs = std::filesystem;

// Permissions don't bind the superuser, and test machines often run as one: there the store is
// opened by a child process running as "nobody", as a player's account would.
constexpr uid_t kNobody = 65534;

bool IsRoot() { return geteuid() == 0; }

// Hands `path` to the account the store runs as (a no-op when that is us).
void GiveToPlayer(const fs::path& path) {
    if (IsRoot()) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

// Runs `body` as the player: here when we aren't root, else in a child that drops to nobody.
void AsPlayer(const std::function<void()>& body) {
    if (!IsRoot()) {
        body();
        return;
    }
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct BlockedCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> block;
    int coinsRead;             // what the game plays on from: the file's 500, or nothing
    const char* problemWords;  // part of the on-screen message
    friend void PrintTo(const BlockedCase& c, std::ostream* out) { *out << c.name; }
};

class BlockedStore : public PrefsFixture, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedStore, IsLeftUntouchedAndThePlayerIsTold) {
    {
        auto store = SqlitePreferences::Open(StorePath());
        store->SetInt("Coins", 500);
        store->SetString("LastSavedTime", "yesterday");
    }
    GetParam().block(dir_, StorePath());
    const auto namesBefore = FolderNames(dir_);
    // Read as root, or while readable: the unreadable case is checked by its folder listing.
    const bool readable = fs::is_regular_file(StorePath()) && (IsRoot() || GetParam().coinsRead);
    const std::string bytesBefore = readable ? ReadAll(StorePath()) : "";

    AsPlayer([&] {
        auto store = SqlitePreferences::Open(StorePath());
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("Coins", -1), GetParam().coinsRead ? 500 : -1);
        EXPECT_EQ(store->SaveProblem().find("Progress can't be saved"), 0u) << store->SaveProblem();
        EXPECT_NE(store->SaveProblem().find(GetParam().problemWords), std::string::npos)
            << store->SaveProblem();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(StorePath().string()), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("will not be kept"), std::string::npos) << errors_[0];
        // The session itself keeps what the player earns.
        store->SetInt("Coins", 700);
        EXPECT_EQ(store->GetInt("Coins", 0), 700);
        EXPECT_EQ(errors_.size(), 1u);
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(FolderNames(dir_), namesBefore);
    if (!bytesBefore.empty()) {
        EXPECT_EQ(ReadAll(StorePath()), bytesBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedStore,
    ::testing::Values(
        // Another account's file, readable by all: the game plays on from its values.
        BlockedCase{"ReadOnlyFile",
                    [](const fs::path& dir, const fs::path& file) {
                        GiveToPlayer(dir);
                        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read |
                                                  fs::perms::others_read);
                    },
                    500, "read-only"},
        // A read-only folder (or mount): no journal can be created beside the file.
        BlockedCase{"ReadOnlyFolder",
                    [](const fs::path& dir, const fs::path& file) {
                        GiveToPlayer(file);
                        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                    },
                    500, "read-only"},
        BlockedCase{"UnreadableFile",
                    [](const fs::path& dir, const fs::path& file) {
                        GiveToPlayer(dir);
                        fs::permissions(file, fs::perms::none);
                    },
                    0, "can't be opened"},
        BlockedCase{"FolderInTheWay",
                    [](const fs::path& dir, const fs::path& file) {
                        fs::remove(file);
                        fs::create_directory(file);
                        GiveToPlayer(dir);
                    },
                    0, "can't be opened"}),
    [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

using FullDisk = PrefsFixture;

// The file-size limit makes every write past it fail as a full disk would.
TEST_F(FullDisk, KeepsTheLastCommittedValueAndSaysSoOnce) {
    auto store = SqlitePreferences::Open(StorePath());
    store->SetInt("Coins", 500);
    ASSERT_TRUE(store->SaveProblem().empty());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string big(256 * 1024, 'x');
    for (int i = 0; i < 5; ++i) store->SetString("Big" + std::to_string(i), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(store->HasKey("Big0"));
    EXPECT_EQ(store->GetInt("Coins", 0), 500);
    EXPECT_FALSE(store->SaveProblem().empty());

    // Room again: the next write is kept and the message goes.
    store->SetInt("Coins", 600);
    EXPECT_TRUE(store->SaveProblem().empty());
    store.reset();
    EXPECT_EQ(SqlitePreferences::Open(StorePath())->GetInt("Coins", 0), 600);
}

}  // namespace
}  // namespace seabed::testing_prefs

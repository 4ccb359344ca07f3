// An acknowledged write survives the writer being killed without warning.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/prefs/sqlite_preferences.hpp"
#include "prefs_fixture.hpp"

namespace seabed::testing_prefs {
namespace {

using Durability = PrefsFixture;

constexpr int kWritesBeforeKill = 300;

std::string Key(int index) {
    std::string key = "k";
    key += std::to_string(index);
    return key;
}
// Keys and values follow from the index alone, so the parent can work out what the child stored:
// index 4 is key "k4" with the int 29.
int IntValue(int index) { return index * 7 + 1; }
std::string TextValue(int index) { return "value " + std::to_string(index); }

// The child writes ints and texts alternately and reports each index only after the store
// returned, so every reported index is a write the game would have considered saved.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int report_fd) {
    auto store = SqlitePreferences::Open(file);
    if (!store->IsPersistent()) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
        if (i % 2 == 0) {
            store->SetInt(Key(i), IntValue(i));
        } else {
            store->SetString(Key(i), TextValue(i));
        }
        // Blocks while the pipe is full, so the child can't run far ahead of the parent.
        if (write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

// Gives false at end of file or on an error. A read may return fewer bytes than asked for, so it
// goes on until the int is whole.
bool ReadIndex(int fd, int* index) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(index);
    while (got < sizeof *index) {
        const ssize_t n = read(fd, bytes + got, sizeof *index - got);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST_F(Durability, EveryAcknowledgedWriteSurvivesSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(StorePath(), fds[1]);
    }
    // The parent's copy of the write end has to go, or the loop after the kill would never see end
    // of file.
    close(fds[1]);

    int last_acknowledged = -1;
    int index = 0;
    while (last_acknowledged + 1 < kWritesBeforeKill && ReadIndex(fds[0], &index)) {
        // Indexes must arrive without gaps, as the check below covers everything from 0 to the
        // last one.
        ASSERT_EQ(index, last_acknowledged + 1);
        last_acknowledged = index;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Reports already in the pipe were acknowledged before the kill and count too.
    while (ReadIndex(fds[0], &index)) last_acknowledged = index;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(last_acknowledged, kWritesBeforeKill - 1);

    auto store = SqlitePreferences::Open(StorePath());
    ASSERT_TRUE(store->IsPersistent());
    int missing = 0;
    // One more write may have reached the store without being reported. It is not checked, as
    // nothing was promised for it.
    for (int i = 0; i <= last_acknowledged; ++i) {
        const bool intact = i % 2 == 0 ? store->GetInt(Key(i), -1) == IntValue(i)
                                       : store->GetString(Key(i), "") == TextValue(i);
        // Every loss is counted, but only the first five are listed.
        if (!intact && ++missing <= 5) ADD_FAILURE() << "lost " << Key(i);
    }
    EXPECT_EQ(missing, 0) << "of " << last_acknowledged + 1 << " acknowledged writes";
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace seabed::testing_prefs

// The game in a real window under the test display, driven by harness scripts: screenshots,
// keys from the X server driving the car, and the sound it writes through SDL's disk driver.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace seabed::test {
namespace {

namespace fs = std::filesystem;

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x != nullptr && *x != '\0';
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The z of a "get ...localPosition = [x,y,z]" answer in `out`, from the `nth` such line.
double NthZ(const std::string& out, int nth) {
    std::size_t at = 0;
    for (int i = 0; i <= nth; ++i) {
        at = out.find("localPosition = [", at);
        if (at == std::string::npos) return NAN;
        at += 17;
    }
    const std::size_t end = out.find(']', at);
    const std::string triple = out.substr(at, end - at);
    return std::stod(triple.substr(triple.rfind(',') + 1));
}

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under Xvfb (scripts/test starts one)";
        dir_ = fs::path(::testing::TempDir()) /
               ("seabed_windowed_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        StartPrivateDisplay();
    }
    void TearDown() override {
        if (!xvfbPid_.empty()) std::system(("kill " + xvfbPid_ + " 2>/dev/null").c_str());
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Tests run side by side; each gets a display of its own where Xvfb exists, so keys and
    // focus sent to one game's window never reach another's.
    void StartPrivateDisplay() {
        if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) return;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int n = 200 + (::getpid() * 7 + attempt * 13) % 700;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const fs::path pidFile = dir_ / "xvfb.pid";
            const std::string cmd = "Xvfb :" + std::to_string(n) +
                                    " -screen 0 1280x720x24 -nolisten tcp > /dev/null 2>&1 & "
                                    "echo $! > \"" +
                                    pidFile.string() + "\"";
            if (std::system(cmd.c_str()) != 0) continue;
            xvfbPid_ = ReadAll(pidFile);
            while (!xvfbPid_.empty() && xvfbPid_.back() == '\n') xvfbPid_.pop_back();
            for (int i = 0; i < 50 && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (fs::exists(socket)) {
                ::setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
                return;
            }
            std::system(("kill " + xvfbPid_ + " 2>/dev/null").c_str());
            xvfbPid_.clear();
        }
    }

    // Runs the game in its window with `script`; returns the exit status, output in out_.
    int Run(const std::string& script, const std::string& env = "SDL_AUDIODRIVER=dummy") {
        const fs::path file = dir_ / "run.script";
        std::ofstream(file) << script;
        const std::string cmd = env + " timeout 120 \"" SEABED_BINARY "\" --data \"" +
                                (dir_ / "store").string() + "\" --script \"" + file.string() +
                                "\" > \"" + (dir_ / "out.txt").string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        out_ = ReadAll(dir_ / "out.txt");
        return WEXITSTATUS(status);
    }

    static bool HaveXdotool() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }

    // Starts the game reading its script from a FIFO, so a test can act on the window between
    // lines; the returned stream opens once the game reads.
    std::ofstream StartFromFifo() {
        const fs::path fifo = dir_ / "script.fifo";
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string cmd = "(SDL_AUDIODRIVER=dummy timeout 120 \"" SEABED_BINARY
                                "\" --data \"" +
                                (dir_ / "store").string() + "\" --script \"" + fifo.string() +
                                "\" > \"" + (dir_ / "out.txt").string() + "\" 2>&1; echo $? > \"" +
                                (dir_ / "status").string() + "\") &";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return std::ofstream(fifo);
    }
    // The exit status line of a game started with StartFromFifo; its output in out_.
    std::string WaitForExit() {
        for (int i = 0; i < 300 && !fs::exists(dir_ / "status"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out_ = ReadAll(dir_ / "out.txt");
        return ReadAll(dir_ / "status");
    }

    fs::path dir_;
    std::string out_;
    std::string xvfbPid_;
};

TEST_F(WindowedRun, ScreenshotSavesThePictureAtWindowSizeOrTwice) {
    const fs::path one = dir_ / "race.png", two = dir_ / "race2.png";
    ASSERT_EQ(Run("load brenmoor\nframes 20\nscreenshot " + one.string() + "\nscreenshot " +
                  two.string() + " 2\nscreenshot\n"),
              3)
        << out_;  // the last line lacks its file name: a script error after the pictures
    EXPECT_NE(out_.find("usage: screenshot FILE [SCALE]"), std::string::npos) << out_;
    for (const auto& [path, scale] : {std::pair{one, 1u}, std::pair{two, 2u}}) {
        const std::string png = ReadAll(path);
        ASSERT_GT(png.size(), 1000u) << path;
        ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(BigEndian(png, 16), 1280u * scale);  // IHDR width
        EXPECT_EQ(BigEndian(png, 20), 720u * scale);   // IHDR height
    }
}

TEST_F(WindowedRun, TheBackKeyPausesAndResumesTheRace) {
    ASSERT_EQ(Run("load brenmoor\nseconds 4\nkey tap Escape\nframes 1\nget GameManager.isPaused\n"
                  "key tap Escape\nframes 1\nget GameManager.isPaused\n"),
              0)
        << out_;
    const auto first = out_.find("GameManager.isPaused = true");
    ASSERT_NE(first, std::string::npos) << out_;
    EXPECT_NE(out_.find("GameManager.isPaused = false", first), std::string::npos) << out_;
}

TEST_F(WindowedRun, HeadlessRunsHaveNoScreenshots) {
    const fs::path file = dir_ / "h.script";
    std::ofstream(file) << "screenshot " << (dir_ / "x.png").string() << "\n";
    const std::string cmd = "\"" SEABED_BINARY "\" --headless --data \"" +
                            (dir_ / "store").string() + "\" --script \"" + file.string() +
                            "\" > \"" + (dir_ / "out.txt").string() + "\" 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 3);
    EXPECT_NE(
        ReadAll(dir_ / "out.txt").find("screenshot: needs a renderer (run without --headless)"),
        std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// SDL would otherwise fall back to a driver that draws nowhere and run unseen, uncapped.
TEST_F(WindowedRun, WithoutADisplayTheGameSaysSoUnlessDrawingUnseenIsAskedFor) {
    const std::string noDisplay = "SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY";
    EXPECT_EQ(Run("quit\n", noDisplay), 2) << out_;
    EXPECT_NE(out_.find("cannot open the game window (is there a display?)"), std::string::npos)
        << out_;
    EXPECT_EQ(Run("frames 2\nquit\n", noDisplay + " SDL_VIDEODRIVER=offscreen"), 0) << out_;
}

// Xvfb has no vsync: the window paces its frames to --fps instead of running flat out.
TEST_F(WindowedRun, WithoutVsyncFramesComeAtTheFrameRate) {
    ASSERT_EQ(Run("load home\nstats reset\nseconds 2\nstats\n"), 0) << out_;
    const auto at = out_.find("\"frames\":");
    ASSERT_NE(at, std::string::npos) << out_;
    const int frames = std::stoi(out_.substr(at + 9));
    // A loaded machine gives fewer frames, never more.
    EXPECT_LE(frames, 2 * 60 + 3) << out_;
    EXPECT_GT(frames, 0);
}

TEST_F(WindowedRun, KeysFromTheDisplayDriveTheCar) {
    if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
    std::ofstream script = StartFromFifo();
    // Past the start countdown, then where the car stands.
    script << "load brenmoor\nseconds 5\n"
              "get VehicleControl.gameObject.Transform.localPosition\nseconds 4\n"
           << std::flush;
    std::this_thread::sleep_for(std::chrono::seconds(6));
    // The game is running its four seconds: hold the gas key on the window for three.
    EXPECT_EQ(std::system("xdotool search --sync --name 'Seabed Racer' windowfocus --sync "
                          "keydown Up sleep 3 keyup Up"),
              0);
    script << "get VehicleControl.gameObject.Transform.localPosition\nquit\n" << std::flush;
    script.close();
    ASSERT_EQ(WaitForExit(), "0\n") << out_;
    const double before = NthZ(out_, 0), after = NthZ(out_, 1);
    ASSERT_FALSE(std::isnan(before) || std::isnan(after)) << out_;
    EXPECT_GT(after - before, 10.0) << out_;
}

TEST_F(WindowedRun, LosingFocusPausesTheRunningRace) {
    if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
    std::ofstream script = StartFromFifo();
    script << "load brenmoor\nseconds 5\nget GameManager.isPaused\nseconds 3\n" << std::flush;
    std::this_thread::sleep_for(std::chrono::seconds(6));
    // Hiding the focused window takes its focus away, as a phone call would.
    EXPECT_EQ(std::system("w=$(xdotool search --sync --name 'Seabed Racer' | head -n 1) && "
                          "xdotool windowfocus --sync $w sleep 0.5 windowunmap --sync $w "
                          "sleep 0.5 windowmap --sync $w"),
              0);
    script << "get GameManager.isPaused\nquit\n" << std::flush;
    script.close();
    ASSERT_EQ(WaitForExit(), "0\n") << out_;
    const auto first = out_.find("GameManager.isPaused = false");
    ASSERT_NE(first, std::string::npos) << out_;
    EXPECT_NE(out_.find("GameManager.isPaused = true", first), std::string::npos) << out_;
}

// Zero crossings per second of the sound after a low-pass that keeps the engine's harmonics:
// a rough pitch that rises with the engine's revs.
struct SoundWindow {
    double rms = 0;
    double crossingsPerSecond = 0;
};
SoundWindow Analyse(const std::vector<float>& stereo, double from, double to) {
    constexpr double kRate = 44100;
    const double k = 1 - std::exp(-2 * M_PI * 400 / kRate);
    double y1 = 0, y2 = 0, sum = 0;
    int crossings = 0, n = 0;
    bool wasNegative = false;
    const auto first = static_cast<std::size_t>(from * kRate),
               last = static_cast<std::size_t>(to * kRate);
    for (std::size_t i = first; i < last && 2 * i + 1 < stereo.size(); ++i, ++n) {
        const double x = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
        y1 += k * (x - y1);
        y2 += k * (y1 - y2);
        sum += x * x;
        const bool negative = y2 < 0;
        if (n > 0 && negative != wasNegative) ++crossings;
        wasNegative = negative;
    }
    if (n == 0) return {};
    return {std::sqrt(sum / n), crossings * kRate / n};
}

// Each run is measured over its last half second: the sound file is written in real time, so
// under load the game's seconds stretch against the file's, but the end of the file is always
// the state the script left the car in.
TEST_F(WindowedRun, RaceSoundIsAudibleAndRisesInPitchWithTheRevs) {
    const auto record = [&](const std::string& name, const std::string& driving) {
        const fs::path raw = dir_ / (name + ".raw");
        // The music is turned down so that what is left is the car.
        EXPECT_EQ(Run("call SoundManager.SetMusicFx 0\nload brenmoor\n" + driving +
                          "get VehicleControl.speed\n"
                          "get VehicleControl.carSounds.IdleEngine.isPlaying\n"
                          "get VehicleControl.carSounds.HighEngine.isPlaying\n",
                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=\"" + raw.string() + "\""),
                  0)
            << out_;
        EXPECT_EQ(out_.find("isPlaying = false"), std::string::npos)
            << "the player car's engine sources are not playing:\n"
            << out_;
        const std::string bytes = ReadAll(raw);
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        const double seconds = static_cast<double>(samples.size()) / 2 / 44100;
        EXPECT_GT(seconds, 1.0) << "the sound file of the " << name << " run is too short";
        return Analyse(samples, std::max(0.0, seconds - 0.6), std::max(0.0, seconds - 0.1));
    };
    // Standing at the start once the countdown's beeps are over and the opponents have driven
    // out of earshot, against the end of the first gear under full gas.
    const SoundWindow idle = record("idle", "seconds 8\n");
    const SoundWindow revving = record("revving", "seconds 5\nkey down Up\nseconds 1.2\n");
    EXPECT_GT(idle.rms, 0.002) << "the engine is silent while idling";
    EXPECT_GT(revving.rms, 0.002) << "the engine is silent under gas";
    EXPECT_GT(revving.crossingsPerSecond, idle.crossingsPerSecond * 1.2)
        << "idle " << idle.crossingsPerSecond << " /s, revving " << revving.crossingsPerSecond
        << " /s";
}

// The scripted tour (tour/tour.script) from consent to a finished race leaves one picture of
// the window's size per screen.
TEST_F(WindowedRun, TourOfThePlayersFirstRaceSavesEveryScreen) {
    const fs::path shots = dir_ / "tour";
    const std::string cmd = "SDL_AUDIODRIVER=dummy timeout 150 \"" SEABED_TEST_DIR
                            "/windowed/tour/run_tour.sh\" \"" SEABED_BINARY "\" \"" +
                            shots.string() + "\" > \"" + (dir_ / "out.txt").string() + "\" 2>&1";
    const int status = WEXITSTATUS(std::system(cmd.c_str()));
    out_ = ReadAll(dir_ / "out.txt");
    ASSERT_EQ(status, 0) << out_;
    EXPECT_NE(out_.find("scene = \"brenmoor\""), std::string::npos) << out_;
    EXPECT_NE(out_.find("GameManager.isPaused = true"), std::string::npos) << out_;
    EXPECT_NE(out_.find("GameManager.isGameOver = true"), std::string::npos) << out_;
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(shots)) {
        const std::string png = ReadAll(entry.path());
        ASSERT_GT(png.size(), 1000u) << entry.path();
        EXPECT_EQ(BigEndian(png, 16), 1280u) << entry.path();
        ++pictures;
    }
    EXPECT_EQ(pictures, 12);
}

}  // namespace
}  // namespace seabed::test

// Content, configuration and harness input that once took the game down, each run through the
// game itself on a small asset folder of its own: the game answers with a message and a status,
// never a crash or a hang.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a small asset folder in a temporary directory, runs the game binary on it as a child
// process, and checks the exit status and the printed text. A separate process means a crash or
// hang appears as an unexpected status instead of taking the tests down. The fixture writes a
// valid folder first; a content case then replaces or adds files, while a harness case supplies a
// script line. Expected statuses are 0 for played on, 2 for refused content and 3 for a script
// error. Bracket text such as "[[]]" for depth 2 supplies the deeply nested values.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A file that cannot be opened reads as an empty string, so a missing output file shows up as a
// message not found.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scene of one track whose builder gets `fields` (its control points among them).
std::string TrackScene(const std::string& fields) {
    // The fields are pasted in as raw JSON after a comma, so they must be at least one complete
    // member with no trailing comma.
    return R"({"objects": [{"name": "A", "components": [{"type": "TrackBuilder", )" + fields +
           "}]}]}";
}

struct Case {
    const char* name;
    // A name that SetUp already wrote, such as the start scene, replaces that file; other names
    // add to the folder.
    std::map<std::string, std::string> files;  // relative to the asset folder
    int status;                                // 2: refused at start, 0: played on
    std::string message;                       // expected on stderr (status 2) or in the log
    // GoogleTest finds this through the argument's type and prints the short name in place of the
    // whole case.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// A folder with a one-object scene, and the game run headless on it.
class MiniGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "seabed-hostile-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string, and creates a
        // directory of its own for each test, so tests running side by side don't share files.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Opening a file for writing does not create its parent folders, so the ones the cases
        // write into must exist first.
        fs::create_directories(dir_ / "assets" / "scenes");
        fs::create_directories(dir_ / "assets" / "templates");
        fs::create_directories(dir_ / "assets" / "config");
        Write("scenes/build.json", R"({"scenes": ["start"]})");
        Write("scenes/start.json", R"({"objects": [{"name": "Start"}]})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game starts. The script file in Run depends on the same thing.
        std::ofstream(dir_ / "assets" / name, std::ios::binary) << text;
    }

    // Runs the game headless on the folder; stdout and stderr land in files.
    int Run(const std::string& script) {
        std::ofstream(dir_ / "script") << script;
        // A hang is ended after 60 seconds, and timeout then exits with 124, which matches none of
        // the expected statuses.
        const std::string command = std::string("timeout 60 ") + SEABED_BINARY +
                                    " --headless --assets " + (dir_ / "assets").string() +
                                    " --data " + (dir_ / "data").string() + " --script " +
                                    (dir_ / "script").string() + " >" + (dir_ / "out").string() +
                                    " 2>" + (dir_ / "err").string();
        const int raw = std::system(command.c_str());
        // system() returns a wait status, not an exit code, so it has to be unpacked. -1 means the
        // shell itself did not exit normally; a game killed by a signal usually arrives as 128
        // plus the signal number, such as 139 for a segmentation fault.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Out() const { return ReadAll(dir_ / "out"); }
    std::string Err() const { return ReadAll(dir_ / "err"); }

    fs::path dir_;
};

class HostileContent : public MiniGame, public ::testing::WithParamInterface<Case> {};

TEST_P(HostileContent, GetsAMessageAndAStatusNeverACrash) {
    // SetUp has already written the valid folder, so these files take effect over it.
    for (const auto& [name, text] : GetParam().files) Write(name, text);
    // Content that is accepted needs a script that ends the game; three frames let it start and
    // run before quitting.
    const int status = Run("frames 3\nquit\n");
    EXPECT_EQ(status, GetParam().status) << Out() << Err();
    // Refusals are reported on stderr, while the notes about falling back to defaults go to the
    // log on stdout.
    const std::string said = GetParam().status == 2 ? Err() : Out();
    EXPECT_NE(said.find(GetParam().message), std::string::npos) << said;
    if (GetParam().status == 2) {
        EXPECT_NE(said.find("seabed: content error: "), std::string::npos);
    }
}

// Broken scenes and templates are refused with status 2; broken configuration files are reported
// and replaced by defaults, so the game plays on with status 0. Several numbers are picked to look
// harmless once narrowed: 4294967301 is 2^32 + 5, which cut to 32 bits would be layer 5, and
// 4294967299 would become 3. The range must therefore be checked before converting. Likewise 1e300
// is a valid double but far above the largest float, about 3.4e38. The last argument names each
// test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContent,
    ::testing::Values(
        Case{"DeepValueInASceneField",
             {{"scenes/start.json", R"({"objects": [{"name": "A", "components": [{"type": )"
                                    R"("Text", "text": )" +
                                        Nested(100000) + "}]}]}"}},
             2,
             "start.json: nested deeper than 64 levels"},
        Case{"TemplateThatContainsItself",
             {{"templates/Rec.json",
               R"({"object": {"name": "Rec", "children": [{"template": "Rec"}]}})"},
              {"scenes/start.json", R"({"objects": [{"template": "Rec"}]})"}},
             2,
             "Rec.json: object(Rec).children[0](GameObject).template: template 'Rec' contains "
             "itself (Rec -> Rec)"},
        Case{"LayerBeyondThirtyTwoBits",
             {{"scenes/start.json", R"({"objects": [{"name": "A", "layer": 4294967301}]})"}},
             2,
             "objects[0](A).layer: expected a layer number 0 to 31, got 4294967301"},
        Case{"IntegerFieldBeyondAnInt",
             {{"scenes/start.json",
               TrackScene(
                   R"("controlPoints": [[0,0,0],[100,0,0],[50,0,80]], "floorCells": 4294967299)")}},
             2,
             "TrackBuilder.floorCells: expected an integer from"},
        Case{"FloatFieldBeyondAFloat",
             {{"scenes/start.json", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})"}},
             2,
             "objects[0](A).position: expected finite numbers that fit"},
        Case{"FarAwayControlPoint",
             {{"scenes/start.json",
               TrackScene(R"("controlPoints": [[0,0,0],[100,0,0],[-150702.8,0,50]])")}},
             2,
             "TrackBuilder.controlPoints[2]: a control point must lie within"},
        Case{
            "MillionCheckpoints",
            {{"scenes/start.json",
              TrackScene(
                  R"("controlPoints": [[0,0,0],[100,0,0],[50,0,80]], "checkpointCount": 1000000)")}},
            2,
            "TrackBuilder.checkpointCount: expected 1 to 256 checkpoints"},
        Case{"NetModeThatIsNotAText",
             {{"config/net.json", R"({"mode": 5})"}},
             0,
             "error: net.json: mode must be \"simulated\" or \"real\", got 5; using simulated"},
        Case{"DeepRemoteConfiguration",
             {{"config/remote.json", "{\"AdPriority0\": " + Nested(100000) + "}"}},
             0,
             "remote.json: nested deeper than 64 levels; using defaults"},
        Case{"DeepAdConfiguration",
             {{"config/ads.json", "{\"simulation\": " + Nested(100000) + "}"}},
             0,
             "ads.json: nested deeper than 64 levels; using defaults"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// One script line and the start of the complaint it must cause, without the "script:1: " prefix
// that the test adds.
struct ScriptCase {
    const char* line;
    const char* message;
};

class HarnessNumbers : public MiniGame, public ::testing::WithParamInterface<ScriptCase> {};

// Numbers that don't fit what they count are a script error (status 3), like any other.
TEST_P(HarnessNumbers, OutOfRangeIsAScriptError) {
    EXPECT_EQ(Run(std::string(GetParam().line) + "\nquit\n"), 3) << Out() << Err();
    EXPECT_NE(Err().find(std::string("script:1: ") + GetParam().message), std::string::npos)
        << Err();
}

// 1e19 is above the largest signed 64-bit integer, about 9.2e18. A nan compares false with
// everything, so a test for "less than zero" alone would let it through. Touch ids fail in three
// ways with one message: too large, negative and fractional. The last value is 2^32 + 3, which
// would be stored as 3 if it were simply cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessNumbers,
    ::testing::Values(ScriptCase{"frames 1e19", "frames 1e19 is too long"},
                      ScriptCase{"seconds 1e300", "seconds 1e300 is too long"},
                      ScriptCase{"frames nan", "frames needs a number that is not negative"},
                      ScriptCase{"frames -1", "frames needs a number that is not negative"},
                      ScriptCase{"touch down 1e12 10 10", "touch: the id must be a whole number"},
                      ScriptCase{"touch down -1 10 10", "touch: the id must be a whole number"},
                      ScriptCase{"touch down 1.5 10 10", "touch: the id must be a whole number"},
                      ScriptCase{"touch down 0 1e300 10", "touch: X and Y must lie within"},
                      ScriptCase{"pref set Coins int 4294967299", "pref set: 4294967299 is not"}));

}  // namespace

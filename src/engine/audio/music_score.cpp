/*
 * Turns a JSON theme into a flat, time-ordered list of notes that a player can walk from front to
 * back. Parse reads the timing, then instruments and patterns into lookup tables, and last walks
 * the form, laying each section's patterns along a running step counter through AddPart. That
 * order matters, since sections refer to instruments and patterns by name and need the bar length.
 * Helpers report bad input by throwing Failure, which ParseMusicScore turns into a null result and
 * an error text.
 */
#include "engine/audio/music_score.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace seabed {
namespace {

using Json = nlohmann::json;

// A parse failure carries the path of the field, e.g. "patterns.leadA: step 7: bad note "H4"".
struct Failure {
    std::string what;
};

// Reads an optional number. `at` is the path prefix with its trailing dot, used in error texts. A
// missing key returns the fallback without a range check, which lets a caller pass a fallback
// outside the range to detect absence.
template <class T>
T Number(const Json& object, const char* key, T fallback, T low, T high, const std::string& at) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_number()) throw Failure{at + key + ": not a number"};
    const double v = value.get<double>();
    // The check runs on the double, before the cast, so an oversized value cannot overflow an int.
    // Written as a negation so that NaN fails too.
    if (!(v >= low && v <= high)) {
        std::ostringstream range;
        range << at << key << ": " << v << " is outside " << low << ".." << high;
        throw Failure{range.str()};
    }
    // For integer fields the cast drops the fraction: 4.5 steps per beat becomes 4.
    return static_cast<T>(v);
}

// Returns a reference into `parent`, so the parent must outlive its use.
const Json& Object(const Json& parent, const char* key, const std::string& at) {
    if (!parent.contains(key) || !parent.at(key).is_object())
        throw Failure{at + key + ": missing or not an object"};
    return parent.at(key);
}

// Matches names exactly, case included. A missing key gives the fallback, but a wrong type or
// unknown name is an error, so a typo does not silently become the default.
template <class E, std::size_t N>
E Choice(const Json& object, const char* key, E fallback,
         const std::pair<const char*, E> (&names)[N], const std::string& at) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (value.is_string()) {
        for (const auto& [name, e] : names)
            if (value.get<std::string>() == name) return e;
    }
    throw Failure{at + key + ": unknown value " + value.dump()};
}

constexpr std::pair<const char*, MusicWave> kWaves[] = {
    {"sine", MusicWave::Sine}, {"triangle", MusicWave::Triangle}, {"square", MusicWave::Square},
    {"saw", MusicWave::Saw},   {"noise", MusicWave::Noise},       {"kick", MusicWave::Kick}};
constexpr std::pair<const char*, MusicRole> kRoles[] = {{"melody", MusicRole::Melody},
                                                        {"bass", MusicRole::Bass},
                                                        {"harmony", MusicRole::Harmony},
                                                        {"rhythm", MusicRole::Rhythm}};

// Each fallback is the field's own default from a fresh MusicInstrument, so the defaults live in
// the struct alone.
MusicInstrument ParseInstrument(const std::string& name, const Json& j) {
    const std::string at = "instruments." + name + ".";
    if (!j.is_object()) throw Failure{"instruments." + name + ": not an object"};
    MusicInstrument in;
    in.name = name;
    in.role = Choice(j, "role", in.role, kRoles, at);
    in.wave = Choice(j, "wave", in.wave, kWaves, at);
    in.gain = Number(j, "gain", in.gain, 0.0f, 2.0f, at);
    in.attack = Number(j, "attack", in.attack, 0.0f, 10.0f, at);
    // Decay and release have a lower bound above zero because MusicStream divides by them when it
    // computes its fall factors.
    in.decay = Number(j, "decay", in.decay, 0.001f, 20.0f, at);
    in.sustain = Number(j, "sustain", in.sustain, 0.0f, 1.0f, at);
    in.release = Number(j, "release", in.release, 0.001f, 20.0f, at);
    in.lowpass = Number(j, "lowpass", in.lowpass, 0.0f, 20000.0f, at);
    in.highpass = Number(j, "highpass", in.highpass, 0.0f, 20000.0f, at);
    in.detune = Number(j, "detune", in.detune, -100.0f, 100.0f, at);
    in.echo = Number(j, "echo", in.echo, 0.0f, 1.0f, at);
    in.pitch = Number(j, "pitch", in.pitch, 0.0f, 127.0f, at);
    return in;
}

// One token of a pattern, as read.
struct Token {
    enum Kind { Rest, Hold, Hit, Notes } kind = Rest;
    std::vector<int> midi;  // Notes
    // Matters for hits alone; AddPart gives pitched notes a fixed 0.8.
    float velocity = 0.8f;
};

// Splits on whitespace, so a bar line has to stand apart from its neighbours. It takes no step and
// does not count in the step number of an error, which starts at 0.
std::vector<Token> ParsePattern(const std::string& name, const std::string& text) {
    std::vector<Token> steps;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "|") continue;
        Token t;
        if (word == ".") {
            t.kind = Token::Rest;
        } else if (word == "-") {
            t.kind = Token::Hold;
        } else if (word == "x" || word == "X") {
            t.kind = Token::Hit;
            t.velocity = word == "X" ? 1.0f : 0.7f;
        } else {
            t.kind = Token::Notes;
            std::size_t begin = 0;
            // The test is <= so that a trailing plus is caught: in "A3+" begin reaches 3, the
            // size, and the empty remainder fails as a note. For "A3+C4" begin goes 0, 3, 6 and
            // the loop ends.
            while (begin <= word.size()) {
                const std::size_t end = std::min(word.find('+', begin), word.size());
                int midi = 0;
                if (!ParseNoteName(std::string_view(word).substr(begin, end - begin), midi)) {
                    throw Failure{"patterns." + name + ": step " + std::to_string(steps.size()) +
                                  ": \"" + word + "\" is not a note, x, -, . or |"};
                }
                t.midi.push_back(midi);
                begin = end + 1;
            }
        }
        steps.push_back(std::move(t));
    }
    // An empty pattern would make AddPart take a remainder by zero and would keep the section loop
    // in Parse from advancing.
    if (steps.empty()) throw Failure{"patterns." + name + ": no steps"};
    return steps;
}

// "name" or "name+5" / "name-3": a pattern and its transposition in semitones.
std::pair<std::string, int> PatternUse(const std::string& use) {
    // Searching from the end lets names contain signs themselves: "lead-a+5" gives "lead-a" and 5.
    // A name ending in a sign and digits, such as "lead-2", is read as "lead" moved down 2.
    const std::size_t sign = use.find_last_of("+-");
    if (sign == std::string::npos || sign == 0) return {use, 0};
    int shift = 0;
    const char* first = use.data() + sign + 1;
    const char* last = use.data() + use.size();
    const auto [ptr, ec] = std::from_chars(first, last, shift);
    // If what follows the sign is not entirely a number, the whole text is taken as the name with
    // no shift.
    if (ec != std::errc{} || ptr != last || first == last) return {use, 0};
    return {use.substr(0, sign), use[sign] == '-' ? -shift : shift};
}

// Writes one pass of a pattern into steps from..to, with `to` exclusive. Notes are appended in
// this part's order, and Parse sorts them later.
void AddPart(MusicScore& score, int instrument, const std::vector<Token>& pattern, int shift,
             int from, int to, const MusicInstrument& in) {
    // The notes a held step lengthens, as indices into score.notes; empty after a rest.
    std::vector<std::size_t> open;
    for (int step = from, i = 0; step < to; ++step, ++i) {
        const Token& t = pattern[i % pattern.size()];
        // Lengthens every note of the last chord or hit: "A4 - - ." becomes one note of length 3.
        // A hold after a rest or at the start of a pattern does nothing, as `open` is empty there
        // and does not carry over from the previous pattern.
        if (t.kind == Token::Hold) {
            for (std::size_t n : open) score.notes[n].length += 1;
            continue;
        }
        open.clear();
        if (t.kind == Token::Hit) {
            // Indices rather than pointers, because push_back may move the notes in memory.
            open.push_back(score.notes.size());
            score.notes.push_back({step, 1, instrument, in.pitch + shift, t.velocity});
        } else if (t.kind == Token::Notes) {
            for (int midi : t.midi) {
                open.push_back(score.notes.size());
                score.notes.push_back(
                    {step, 1, instrument, static_cast<float>(midi + shift), 0.8f});
            }
        }
    }
}

std::shared_ptr<const MusicScore> Parse(const Json& j) {
    if (!j.is_object()) throw Failure{"the file is not a JSON object"};
    auto score = std::make_shared<MusicScore>();
    score->bpm = Number(j, "bpm", score->bpm, 20.0, 300.0, "");
    score->stepsPerBeat = Number(j, "stepsPerBeat", score->stepsPerBeat, 1, 16, "");
    score->stepsPerBar = Number(j, "stepsPerBar", score->stepsPerBar, 1, 64, "");
    score->gain = Number(j, "gain", score->gain, 0.0f, 2.0f, "");
    if (j.contains("echo")) {
        const Json& echo = Object(j, "echo", "");
        score->echoBeats = Number(echo, "beats", score->echoBeats, 0.05, 4.0, "echo.");
        score->echoFeedback = Number(echo, "feedback", score->echoFeedback, 0.0f, 0.9f, "echo.");
    }

    std::map<std::string, int> instrumentIndex;
    for (const auto& [name, in] : Object(j, "instruments", "").items()) {
        // The index is taken before the push, so it equals the instrument's position in the
        // vector. Notes store this number.
        instrumentIndex[name] = static_cast<int>(score->instruments.size());
        score->instruments.push_back(ParseInstrument(name, in));
    }
    std::map<std::string, std::vector<Token>> patterns;
    for (const auto& [name, text] : Object(j, "patterns", "").items()) {
        if (!text.is_string()) throw Failure{"patterns." + name + ": not a string"};
        patterns[name] = ParsePattern(name, text.get<std::string>());
    }
    const Json& sections = Object(j, "sections", "");
    if (!j.contains("form") || !j.at("form").is_array() || j.at("form").empty())
        throw Failure{"form: missing, empty or not a list"};

    // Start of the current section in steps from the top of the theme.
    int step = 0;
    for (const Json& entry : j.at("form")) {
        if (!entry.is_string() || !sections.contains(entry.get<std::string>()))
            throw Failure{"form: " + entry.dump() + " is not a section"};
        const std::string name = entry.get<std::string>();
        const std::string at = "sections." + name + ".";
        const Json& section = sections.at(name);
        if (!section.is_object()) throw Failure{"sections." + name + ": not an object"};
        // Zero lies outside the accepted range of 1 to 256, so getting it back can only mean that
        // the key is absent.
        const int bars = Number(section, "bars", 0, 1, 256, at);
        if (bars == 0) throw Failure{at + "bars: missing"};
        const int end = step + bars * score->stepsPerBar;
        for (const auto& [part, uses] : section.items()) {
            // The bar count shares the object with the instrument names, so it has to be skipped
            // here.
            if (part == "bars") continue;
            const auto found = instrumentIndex.find(part);
            if (found == instrumentIndex.end()) throw Failure{at + part + ": no such instrument"};
            if (!uses.is_array() || uses.empty())
                throw Failure{at + part + ": not a list of patterns"};
            // Each pattern plays once through, in turn, until the section is full.
            int from = step;
            // Cycles through the list and cuts the last pattern at the section end. Two 16-step
            // patterns in a 40-step section cover 0-16 and 16-32, then the first plays again for
            // 32-40.
            for (std::size_t k = 0; from < end; ++k) {
                const Json& use = uses[k % uses.size()];
                if (!use.is_string()) throw Failure{at + part + ": " + use.dump() + " is no name"};
                const auto [patternName, shift] = PatternUse(use.get<std::string>());
                const auto pattern = patterns.find(patternName);
                if (pattern == patterns.end())
                    throw Failure{at + part + ": no pattern \"" + patternName + "\""};
                const int to = std::min(end, from + static_cast<int>(pattern->second.size()));
                AddPart(*score, found->second, pattern->second, shift, from, to,
                        score->instruments[found->second]);
                from = to;
            }
        }
        step = end;
    }
    score->totalSteps = step;
    // Parts were appended one instrument after another, but MusicStream stops its note search at
    // the first note not yet due, so order by step is required. The stable sort keeps notes of the
    // same step in the order they were added.
    std::stable_sort(score->notes.begin(), score->notes.end(),
                     [](const MusicNote& a, const MusicNote& b) { return a.step < b.step; });
    return score;
}

}  // namespace

// Takes a letter in either case, an optional # or b, and an octave from 0 to 9. `midi` is written
// only on success.
bool ParseNoteName(std::string_view token, int& midi) {
    static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (token.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semis = kOffsets[letter - 'A'];
    std::size_t i = 1;
    if (token[i] == '#')
        semis += 1, ++i;
    else if (token[i] == 'b')
        semis -= 1, ++i;
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(token.data() + i, token.data() + token.size(), octave);
    // The octave must use up the rest of the token, so "A4x" and a bare "A#" are both refused.
    if (ec != std::errc{} || ptr != token.data() + token.size() || i == token.size()) return false;
    if (octave < 0 || octave > 9) return false;
    // Octave 0 starts at 12, so A4 is 12 * 5 + 9 = 69 and Bb2 is 12 * 3 + 10 = 46.
    midi = 12 * (octave + 1) + semis;
    return true;
}

// On success `error` is left as it was. Failures raised here and exceptions from the JSON library
// both end as null; other exceptions pass through to the caller.
std::shared_ptr<const MusicScore> ParseMusicScore(const Json& json, std::string& error) {
    try {
        return Parse(json);
    } catch (const Failure& failure) {
        error = failure.what;
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace seabed

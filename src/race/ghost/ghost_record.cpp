/*
 * Stores a recorded run as one line of text and reads it back, and gives the pose at any moment of
 * it. Encode packs rounded poses and split times into bytes, then writes a readable header with a
 * checksum in front of their base64 form. Decode takes the same steps in reverse and returns a
 * record only after the header, length and checksum have all passed. The byte order and rounding
 * in the two must stay matched, or existing records no longer read correctly.
 */
#include "race/ghost/ghost_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

namespace seabed {

namespace {

constexpr std::string_view kMagic = "ghost1";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

// Low byte first: -2 becomes FE FF. Values beyond the limits are held there instead of wrapping
// round to the other side, so a pose too far from the origin sticks at the edge of the range.
void PutI16(std::vector<std::uint8_t>& out, int v) {
    const auto u =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32767, 32767)));
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The cast to 16 signed bits brings the sign back: FE FF is 65534 unsigned and -2 here.
int GetI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Each byte is widened before its shift; as a plain int, the top byte shifted by 24 could run into
// the sign bit.
std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Three bytes become four characters, and a short last group is filled up with '='. The single
// byte 0x4D gives n 0x4D0000, whose first two six-bit parts are 19 and 16, so the text is "TQ==".
std::string ToBase64(const std::vector<std::uint8_t>& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(in[i]) << 16) |
                                (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                                (i + 2 < in.size() ? in[i + 2] : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Strict reader: the length must be a multiple of four, and line breaks or spaces are refused. On
// failure the output may already hold the groups before the bad one.
bool FromBase64(std::string_view in, std::vector<std::uint8_t>& out) {
    if (in.size() % 4 != 0) return false;
    out.clear();
    out.reserve(in.size() / 4 * 3);
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (std::size_t i = 0; i < in.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = in[i + static_cast<std::size_t>(k)];
            // Padding is accepted only in the last two places of the final group.
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = value(c)) < 0) {
                return false;
            }
        }
        const std::uint32_t n =
            (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
            (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each '=' stands for one missing byte, so "TQ==" yields just 0x4D.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return true;
}

int Quantise(float v, float step) { return static_cast<int>(std::lround(v / step)); }

}  // namespace

float GhostRecord::duration() const {
    // The time lies in the gaps between poses: 31 poses span 30 intervals, and a single pose lasts
    // 0 seconds.
    return poses.empty() ? 0.0f : static_cast<float>(poses.size() - 1) / kPosesPerSecond;
}

// Times before the start give the first pose and times past the end the last one. In between, a
// position of 2.25 in pose units blends pose 2 with a quarter of pose 3.
GhostPose GhostRecord::At(float seconds) const {
    if (poses.empty()) return {};
    const float at = std::max(0.0f, seconds) * kPosesPerSecond;
    const auto last = poses.size() - 1;
    const auto i = std::min(static_cast<std::size_t>(at), last);
    // Returning here keeps the i + 1 below inside the list.
    if (i == last) return poses[last];
    const float f = at - static_cast<float>(i);
    const GhostPose& a = poses[i];
    const GhostPose& b = poses[i + 1];
    return {a.position + (b.position - a.position) * f, glm::slerp(a.rotation, b.rotation, f)};
}

// Layout: origin (3 floats as i32 sixteenths), then per pose 3 x i16 position and 3 x i16
// rotation (x, y, z of the quaternion with w made positive), then per split a u32 of
// milliseconds. Header text: magic;score;poses;splits;checksum;payload.
std::string GhostRecord::Encode() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(12 + poses.size() * 12 + splits.size() * 4);
    const Vec3 origin = poses.empty() ? Vec3(0) : poses.front().position;
    for (int k = 0; k < 3; ++k)
        PutU32(bytes, static_cast<std::uint32_t>(Quantise(origin[k], kPositionStep)));
    // Offsets are measured from the rounded origin because that is the one Decode rebuilds. With a
    // step of 1/16, origin 1.03 is stored as 1.0; a pose at 1.06 is then one step away and reads
    // back as 1.0625. Measured from 1.03 it would round to no steps and read back as 1.0.
    const Vec3 snapped = Vec3(Quantise(origin.x, kPositionStep), Quantise(origin.y, kPositionStep),
                              Quantise(origin.z, kPositionStep)) *
                         kPositionStep;
    for (const GhostPose& p : poses) {
        const Vec3 d = p.position - snapped;
        for (int k = 0; k < 3; ++k) PutI16(bytes, Quantise(d[k], kPositionStep));
        Quat q = glm::normalize(p.rotation);
        // q and -q are the same rotation. Keeping w positive means it need not be stored, since
        // Decode can take the positive root.
        if (q.w < 0) q = -q;
        PutI16(bytes, Quantise(q.x, 1.0f / 32767));
        PutI16(bytes, Quantise(q.y, 1.0f / 32767));
        PutI16(bytes, Quantise(q.z, 1.0f / 32767));
    }
    // Splits are kept to the millisecond: 12.3456 s is stored as 12346 and read back as 12.346.
    // Negative times become 0.
    for (float s : splits)
        PutU32(bytes, static_cast<std::uint32_t>(std::lround(std::max(0.0f, s) * 1000)));
    char head[96];
    // kMagic.data() works with %s only because the view covers a whole string literal, which ends
    // in a zero byte. The longest possible header is 70 characters, so it fits the buffer.
    std::snprintf(head, sizeof head, "%s;%d;%zu;%zu;%08x;", kMagic.data(), score, poses.size(),
                  splits.size(), static_cast<unsigned>(Checksum(bytes)));
    return head + ToBase64(bytes);
}

// Fills `why` only when it returns nothing. Cheap header checks come first, and the record is not
// built until all of them have passed.
std::optional<GhostRecord> GhostRecord::Decode(std::string_view text, std::string& why) {
    std::string_view fields[6];
    for (int k = 0; k < 5; ++k) {
        const auto semi = text.find(';');
        if (semi == std::string_view::npos) {
            why = "the header is cut short";
            return std::nullopt;
        }
        fields[k] = text.substr(0, semi);
        text.remove_prefix(semi + 1);
    }
    // What is left after five semicolons is the payload; a further semicolon in it fails as
    // base64.
    fields[5] = text;
    if (fields[0] != kMagic) {
        why = "it is not a ghost record of this game";
        return std::nullopt;
    }
    long long score = 0, poseCount = 0, splitCount = 0;
    unsigned long checksum = 0;
    // Works on a copy because strtoll needs a terminating zero, which a string_view does not
    // promise. The limit of 12 characters rules out overflow, and the end test refuses trailing
    // characters.
    auto number = [](std::string_view s, long long& out, long long lo, long long hi) {
        if (s.empty() || s.size() > 12) return false;
        std::string copy(s);
        char* end = nullptr;
        out = std::strtoll(copy.c_str(), &end, 10);
        return end && *end == '\0' && out >= lo && out <= hi;
    };
    // At least one pose is required, so the text of an empty record does not decode. These limits
    // also bound the size arithmetic and the allocations further down.
    if (!number(fields[1], score, -2147483647LL, 2147483647LL) ||
        !number(fields[2], poseCount, 1, kMaxPoses) ||
        !number(fields[3], splitCount, 0, kMaxSplits)) {
        why = "its counts are out of range";
        return std::nullopt;
    }
    {
        std::string copy(fields[4]);
        char* end = nullptr;
        checksum = std::strtoul(copy.c_str(), &end, 16);
        if (copy.size() != 8 || !end || *end != '\0') {
            why = "its checksum is unreadable";
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!FromBase64(fields[5], bytes)) {
        why = "its data is not base64";
        return std::nullopt;
    }
    const std::size_t expected =
        12 + static_cast<std::size_t>(poseCount) * 12 + static_cast<std::size_t>(splitCount) * 4;
    // The exact length matters because the reads below move p forward without checking for the
    // end. Two poses and one split need 12 + 24 + 4 = 40 bytes.
    if (bytes.size() != expected) {
        why = "its data has the wrong length";
        return std::nullopt;
    }
    if (Checksum(bytes) != checksum) {
        why = "its checksum does not match";
        return std::nullopt;
    }
    GhostRecord r;
    r.score = static_cast<int>(score);
    const std::uint8_t* p = bytes.data();
    Vec3 origin;
    // Going through int32 restores negative coordinates, which were stored as their unsigned bit
    // pattern.
    for (int k = 0; k < 3; ++k, p += 4)
        origin[k] = static_cast<float>(static_cast<std::int32_t>(GetU32(p))) * kPositionStep;
    r.poses.resize(static_cast<std::size_t>(poseCount));
    for (GhostPose& pose : r.poses) {
        for (int k = 0; k < 3; ++k, p += 2)
            pose.position[k] = origin[k] + static_cast<float>(GetI16(p)) * kPositionStep;
        const float x = static_cast<float>(GetI16(p)) / 32767,
                    y = static_cast<float>(GetI16(p + 2)) / 32767,
                    z = static_cast<float>(GetI16(p + 4)) / 32767;
        p += 6;
        // Rebuilds w from the unit length: x 0.6 with y and z 0 gives 0.8. Rounding can push the
        // squares slightly above 1, and without the max the root would then be NaN.
        const float w = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y - z * z));
        pose.rotation = glm::normalize(Quat(w, x, y, z));
    }
    r.splits.resize(static_cast<std::size_t>(splitCount));
    for (float& s : r.splits) {
        s = static_cast<float>(GetU32(p)) / 1000.0f;
        p += 4;
    }
    return r;
}

}  // namespace seabed

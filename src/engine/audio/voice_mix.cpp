#include "engine/audio/voice_mix.hpp"

#include <algorithm>
#include <cmath>

namespace seabed {
namespace {
// In clip samples: far above the rounding of a block's summed steps, far below audibility.
constexpr double kMargin = 1e-6;
}  // namespace

bool MixVoice(const float* samples, int count, bool loop, VoiceCursor& cursor, const GainRamp& gain,
              float* out, int frames) {
    if (count <= 0 || frames <= 0) return count > 0;
    const double length = count;
    const double last = count - 1;
    double pos = cursor.position;
    const double step = cursor.step;
    const float inv = 1.0f / static_cast<float>(frames);
    const float dl = (gain.left1 - gain.left0) * inv;
    const float dr = (gain.right1 - gain.right0) * inv;
    float gl = gain.left0;
    float gr = gain.right0;
    // A looped voice reads sample 0 after the last one; a one-time voice holds its last sample.
    const float after = loop ? samples[0] : samples[count - 1];
    int i = 0;
    while (i < frames) {
        if (pos >= length) {
            if (!loop) {
                cursor.position = pos;
                return false;
            }
            pos = std::fmod(pos, length);
        }
        // The run of frames that reads two samples inside the clip needs no edge checks. The
        // margin keeps rounding in the summed positions from reaching the last sample.
        int run = 0;
        if (pos < last - kMargin) {
            run = static_cast<int>(std::ceil((last - kMargin - pos) / step));
            run = std::min(run, frames - i);
        }
        for (const int end = i + run; i < end; ++i) {
            const int index = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - index);
            const float a = samples[index];
            const float v = a + (samples[index + 1] - a) * frac;
            out[2 * i] += v * gl;
            out[2 * i + 1] += v * gr;
            gl += dl;
            gr += dr;
            pos += step;
        }
        if (i < frames && pos < length) {
            // One frame near the end, with every check.
            const int index = std::min(static_cast<int>(pos), count - 1);
            const float frac = static_cast<float>(pos - index);
            const float a = samples[index];
            const float b = index + 1 < count ? samples[index + 1] : after;
            const float v = a + (b - a) * frac;
            out[2 * i] += v * gl;
            out[2 * i + 1] += v * gr;
            gl += dl;
            gr += dr;
            pos += step;
            ++i;
        }
    }
    if (loop && pos >= length) pos = std::fmod(pos, length);
    cursor.position = pos;
    return loop || pos < length;
}

bool AdvanceVoice(int count, bool loop, VoiceCursor& cursor, int frames) {
    if (count <= 0 || frames <= 0) return count > 0;
    const double length = count;
    double pos = cursor.position + cursor.step * frames;
    if (loop && pos >= length) pos = std::fmod(pos, length);
    cursor.position = pos;
    return loop || pos < length;
}

}  // namespace seabed

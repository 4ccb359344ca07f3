#include "engine/audio/clip_library.hpp"

#include <string>
#include <utility>

#include "platform/log.hpp"

namespace seabed {

ClipLibrary::ClipLibrary(ClipList clips) {
    for (auto& clip : clips) Add(std::move(clip));
}

ClipLibrary ClipLibrary::BuiltIn() { return ClipLibrary(SynthesizeGameClips()); }

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) return clip;
    }
    log::Error("Sound clip not found: " + std::string(name));
    return nullptr;
}

}  // namespace seabed

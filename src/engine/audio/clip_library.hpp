#pragma once
// The clips the game can name: looked up when scenes and templates bind a clip to a source or
// to a sound manager field.
#include <memory>
#include <string_view>

#include "engine/audio/clip_synth.hpp"

namespace seabed {

class ClipLibrary {
public:
    ClipLibrary() = default;
    explicit ClipLibrary(ClipList clips);

    // The built-in clips (SynthesizeGameClips).
    static ClipLibrary BuiltIn();

    // A later clip with the same name replaces the earlier one.
    void Add(std::shared_ptr<const AudioClip> clip);

    // Empty, with an error line naming the clip, when there is none of that name.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;

    const ClipList& Clips() const { return clips_; }

private:
    ClipList clips_;
};

}  // namespace seabed

#pragma once
// Names the music of a scene. When the scene starts it asks the sound manager to crossfade to
// its theme; with several themes the level picks one, so the races do not all sound alike.
#include <vector>

#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class SceneMusic final : public Component {
public:
    std::vector<AudioClipRef> themes;
    bool byLevel = false;  // themes[CurrentLevel % count] rather than the first

    void Start() override;
    AudioClipRef Theme() const;

    template <class V>
    void Reflect(V& v) {
        v.field("themes", themes);
        v.field("byLevel", byLevel);
        v.prop("theme", &SceneMusic::Theme);
    }
};

}  // namespace seabed

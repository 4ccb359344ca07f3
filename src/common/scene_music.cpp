/*
 * Chooses a scene's theme from its list and hands the clip name to the sound manager at start, if
 * there is one.
 */
#include "common/scene_music.hpp"

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "platform/world.hpp"

namespace seabed {

AudioClipRef SceneMusic::Theme() const {
    if (themes.empty()) return {};
    if (!byLevel) return themes.front();
    const int level = world().prefs().GetInt(keys::CurrentLevel, 0);
    const int count = static_cast<int>(themes.size());
    // The second remainder keeps a negative level in range: with 3 themes, level 4 gives 1 and
    // level -1 gives 2.
    return themes[((level % count) + count) % count];
}

void SceneMusic::Start() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayMusic(Theme().name);
}

}  // namespace seabed

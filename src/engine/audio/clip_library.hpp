#pragma once
// The clips the game can name: looked up when scenes and templates bind a clip to a source or
// to a sound manager field. Built-in clips are synthesised on first use, so a run builds only
// what it plays; a windowed run also builds them ahead on a background thread, so the first play
// of a long clip does not stall a frame, and a headless one builds them length-only.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/clip_synth.hpp"

namespace seabed {

class ClipLibrary {
public:
    ClipLibrary() = default;
    // Clips ready made; a later clip with the same name replaces the earlier one.
    explicit ClipLibrary(const ClipList& clips);
    explicit ClipLibrary(const ClipRecipes& recipes);

    // The built-in clips (GameClipRecipes), none built yet.
    static ClipLibrary BuiltIn();

    ClipLibrary(ClipLibrary&&) = default;
    // Not assigned: the replaced library's prefetch thread would outlive its entries.
    ClipLibrary& operator=(ClipLibrary&&) = delete;

    // A ready clip; one with the same name replaces the earlier one. Only before
    // PrefetchInBackground.
    void Add(std::shared_ptr<const AudioClip> clip);

    // Builds every clip not built yet on a background thread, in the recipes' order. The
    // library's destructor stops and joins it. The browser build has no threads: there each
    // clip is built on first use.
    void PrefetchInBackground();

    // For a run nobody hears, whose mixer only moves its voices on (a headless one): from now
    // on a recipe's clip is built length-only, as long as the synthesised one and with its
    // loop flag but without samples, which makes its playback positions the same at none of
    // the cost. Not together with PrefetchInBackground.
    void BuildLengthsOnly() { lengthsOnly_ = true; }

    // Empty, with an error line naming the clip, when there is none of that name. Builds the
    // clip when nothing has yet (or waits for the background thread building it).
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;

    std::size_t Size() const { return entries_.size(); }
    // Every clip's name, in the order added.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AudioClip> (*make)() = nullptr;
        ClipShape shape;
        mutable std::once_flag built;
        mutable std::shared_ptr<const AudioClip> clip;

        const std::shared_ptr<const AudioClip>& Get(bool lengthOnly) const;
    };
    void AddEntry(std::unique_ptr<Entry> entry);

    // Held by pointer: the prefetch thread keeps pointing at them when the library moves.
    std::vector<std::unique_ptr<Entry>> entries_;
    bool lengthsOnly_ = false;
#ifndef __EMSCRIPTEN__
    std::jthread prefetch_;  // last: joined before the entries go
#endif
};

}  // namespace seabed

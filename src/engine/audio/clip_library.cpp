/*
 * Keeps sound clips by name and builds those that come from recipes only when they are first
 * needed. Find and the background prefetch both go through Entry::Get, which builds a clip once
 * however many threads ask. Clips handed in ready-made are stored as they are.
 */
#include "engine/audio/clip_library.hpp"

#include <string>
#include <utility>

#include "platform/log.hpp"

namespace seabed {

const std::shared_ptr<const AudioClip>& ClipLibrary::Entry::Get(bool lengthOnly) const {
    // The first call decides for good whether the entry holds a full or a length-only clip; later
    // calls ignore their argument. Other threads wait here until the build is finished.
    std::call_once(built, [this, lengthOnly] {
        if (lengthOnly && shape.samples > 0)
            clip = LengthOnlyClip(name.c_str(), shape);
        else if (make)
            clip = make();
    });
    return clip;
}

ClipLibrary::ClipLibrary(const ClipList& clips) {
    for (const auto& clip : clips) Add(clip);
}

ClipLibrary::ClipLibrary(const ClipRecipes& recipes) {
    for (const ClipRecipe& recipe : recipes) {
        auto entry = std::make_unique<Entry>();
        entry->name = recipe.name;
        entry->make = recipe.make;
        entry->shape = recipe.shape;
        AddEntry(std::move(entry));
    }
}

ClipLibrary ClipLibrary::BuiltIn() { return ClipLibrary(GameClipRecipes()); }

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    auto entry = std::make_unique<Entry>();
    entry->name = clip->name;
    entry->clip = std::move(clip);
    AddEntry(std::move(entry));
}

void ClipLibrary::AddEntry(std::unique_ptr<Entry> entry) {
    for (auto& existing : entries_) {
        if (existing->name == entry->name) {
            // Replacing in place keeps names unique and the order of Names() stable. It frees the
            // old entry, so it must not happen while the prefetch thread still holds pointers to
            // the entries.
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void ClipLibrary::PrefetchInBackground() {
#ifdef __EMSCRIPTEN__
    return;  // no threads in a page: clips are built when first played
#else
    // A thread already started, even one that has finished its list, makes a repeated call do
    // nothing.
    if (prefetch_.joinable()) return;
    std::vector<const Entry*> todo;
    for (const auto& entry : entries_) todo.push_back(entry.get());
    prefetch_ = std::jthread([todo = std::move(todo)](std::stop_token stop) {
        for (const Entry* entry : todo) {
            // Checked between clips only, so destroying the jthread, which requests a stop and
            // joins, may wait for the clip being built.
            if (stop.stop_requested()) return;
            entry->Get(false);
        }
    });
#endif
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry->name);
    return names;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry->name == name) return entry->Get(lengthsOnly_);
    }
    log::Error("Sound clip not found: {}", name);
    return nullptr;
}

}  // namespace seabed

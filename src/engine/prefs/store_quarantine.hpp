#pragma once
// Moving a damaged store file out of the way. The file is kept, never deleted: a player's progress
// may still be recoverable from it by hand.
#include <filesystem>
#include <optional>

namespace seabed {

// Renames `file` to "<file>.corrupt-<UTC time>" (with a number added if that name is taken),
// together with its "-wal", "-shm" and "-journal" companions, which are renamed to the new name
// plus the same suffix so the set still opens as one database. Whichever of them exist are
// moved. Returns the new name of the main file, or nothing when one of them could not be moved
// (the reason is logged).
// True when a "-wal", "-shm" or "-journal" file of `file` exists.
bool HasStoreCompanions(const std::filesystem::path& file);

std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file);

}  // namespace seabed

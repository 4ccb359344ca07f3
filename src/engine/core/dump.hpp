#pragma once
// Writes the live objects in the same form scene files use, so a dump can be loaded again.
#include "platform/json_read.hpp"

namespace seabed {
class World;
class GameObject;
Json DumpWorld(World& world);
Json DumpObject(GameObject& object);
}  // namespace seabed

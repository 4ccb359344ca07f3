#pragma once
namespace seabed {
// Registers every component type of the engine and the game, folder by folder. Explicit calls
// instead of static initialisers, so no linker can drop a type.
void RegisterAllTypes();
}  // namespace seabed

#pragma once
namespace seabed {
// Registers the component types the engine itself provides (transform, UI, audio, ...).
void RegisterEngineTypes();
}  // namespace seabed

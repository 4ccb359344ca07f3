#pragma once

namespace seabed {

// Registers the presentation components (ambient motion, screen utilities, procedural looks).
void RegisterPresentationTypes();

}  // namespace seabed

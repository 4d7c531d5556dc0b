#pragma once
// Doors between the views.

namespace puertas {

// The master code every code lock accepts; door 10's own code is the same
// number. The notes in the game's pictures give it away.
inline constexpr int CODIGO_MAESTRO = 7391;

}  // namespace puertas

#pragma once
// Scenery hotspots and the landing telephone.

namespace comentarios {

// The numbers the landing telephone answers, each given away by a picture of
// the game: the saucer stop, the developer's hole and the birthday notice.
inline constexpr int TELEFONO_OVNI = 2468;
inline constexpr int TELEFONO_TRUCOS = 1357;
inline constexpr int TELEFONO_REUNION = 5820;

}  // namespace comentarios

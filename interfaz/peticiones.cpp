/*
 * Gives each hook declared in the header its one definition, built with its own qualified name as
 * text and with no function attached here.
 */
#include "interfaz/peticiones.h"

namespace peticiones {

enganche<void(id_jugador)> cambia_jugador{"peticiones::cambia_jugador"};
enganche<void()> informe_mision{"peticiones::informe_mision"};
enganche<void()> detiene_jugador_activo{"peticiones::detiene_jugador_activo"};
enganche<void()> carga_partida{"peticiones::carga_partida"};
enganche<void()> guarda_partida{"peticiones::guarda_partida"};
enganche<void()> creditos{"peticiones::creditos"};
enganche<void()> nueva_partida{"peticiones::nueva_partida"};

}  // namespace peticiones

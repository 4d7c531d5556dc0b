#include "interfaz/peticiones.h"

namespace peticiones {

std::function<void(id_jugador)> cambia_jugador;
std::function<void()> informe_mision;
std::function<void()> detiene_jugador_activo;
std::function<void()> carga_partida;
std::function<void()> guarda_partida;
std::function<void()> creditos;
std::function<void()> nueva_partida;

}  // namespace peticiones

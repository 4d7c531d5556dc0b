/*
 * Joins the hooks of the engine and the interface to the functions that answer them by assignment,
 * so calling it again sets the same answers.
 */
#include "juego/enganches.h"

#include "animaciones/animacion.h"
#include "guardado/archivo.h"
#include "guardado/preguntas.h"
#include "interfaz/audio.h"
#include "interfaz/peticiones.h"
#include "motor/escena.h"
#include "mundo/ambiente.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

void engancho_el_juego() {
  ESCENA.luz_de_la_vista = vistas::luz_de_la_vista_actual;
  audio::oigo_el_mundo = ambiente::lo_que_se_oye;
  peticiones::cambia_jugador = jugadores::cambio_jugador;
  peticiones::informe_mision = animacion::muestra_informe_mision;
  peticiones::detiene_jugador_activo = jugadores::detengo_al_activo;
  // cargo_partida() needs an object: the lambda makes a temporary archivo that lives for that one
  // call.
  peticiones::carga_partida = [] { archivo{}.cargo_partida(); };
  peticiones::guarda_partida = guardo_desde_el_menu;
  peticiones::creditos = animacion::muestra_creditos_menu;
  peticiones::nueva_partida = [] { archivo{}.nueva_partida(); };
}

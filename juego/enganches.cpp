#include "juego/enganches.h"

#include <filesystem>

#include "animaciones/animacion.h"
#include "guardado/archivo.h"
#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "interfaz/peticiones.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/run.h"
#include "mundo/ambiente.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace {

// The options menu's save: a saved game that does not read is not written
// over, one that does is only after a yes; a failed save says so.
void guardo_desde_el_menu() {
  const std::filesystem::path ruta = RUTA_PARTIDAS / ARCHIVO_PARTIDA;
  switch (miro_partida_guardada(ruta)) {
    case partida_guardada::ilegible:
      mensajes::muestro_rechazo(id_mensaje::msj_error_guarda_partida);
      return;
    case partida_guardada::hay:
      if (mensajes::respuesta_si_no(id_mensaje::msj_confirmar_guardado) != 0) return;
      break;
    case partida_guardada::no_hay:
      break;
  }
  if (!archivo{}.guardo_partida()) mensajes::muestro_rechazo(id_mensaje::msj_error_guarda_partida);
}

void detengo_al_activo() {
  if (jugador* j = jugadores::jugador_activo()) j->sprite->actualizo_a_parado();
}

// The floating hint stays only while a drawable showed it again in the pass.
void retiro_pista_flotante() {
  if (!MUESTRA_MENSAJE_FLOTANTE) mensajes::elimino_mensaje_flotante();
}

}  // namespace

void engancho_el_juego() {
  ESCENA.luz_de_la_vista = vistas::luz_de_la_vista_actual;
  ESCENA.tras_run = retiro_pista_flotante;
  audio::oigo_el_mundo = ambiente::lo_que_se_oye;
  peticiones::cambia_jugador = jugadores::cambio_jugador;
  peticiones::informe_mision = animacion::muestra_informe_mision;
  peticiones::detiene_jugador_activo = detengo_al_activo;
  peticiones::carga_partida = [] { archivo{}.cargo_partida(); };
  peticiones::guarda_partida = guardo_desde_el_menu;
  peticiones::creditos = animacion::muestra_creditos_menu;
  peticiones::nueva_partida = [] { archivo{}.nueva_partida(); };
}

/*
 * Both functions branch on what miro_partida_guardada finds at a path: one only returns a decision
 * to its caller, the other shows the messages and writes the game itself.
 */
#include "guardado/preguntas.h"

#include "guardado/archivo.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/run.h"

inicio_partida decido_inicio(std::filesystem::path const& ruta) {
  switch (miro_partida_guardada(ruta)) {
    case partida_guardada::no_hay:
      return inicio_partida::nueva;
    case partida_guardada::ilegible:
      return inicio_partida::nueva_tras_rechazo;
    case partida_guardada::hay:
      break;
  }
  return inicio_partida::pregunta;
}

void guardo_desde_el_menu() {
  switch (miro_partida_guardada(RUTA_PARTIDAS / ARCHIVO_PARTIDA)) {
    case partida_guardada::ilegible:
      mensajes::muestro_rechazo(id_mensaje::msj_error_guarda_partida);
      return;
    case partida_guardada::hay:
      // Answer 0 goes on to the save; any other value returns silently, without writing.
      if (mensajes::respuesta_si_no(id_mensaje::msj_confirmar_guardado) != 0) return;
      break;
    case partida_guardada::no_hay:
      break;
  }
  if (!archivo{}.guardo_partida()) mensajes::muestro_rechazo(id_mensaje::msj_error_guarda_partida);
}

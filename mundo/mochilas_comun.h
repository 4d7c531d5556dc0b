#pragma once
// What the backpack's own files share: small steps on items that the rules
// of the release chain use again and again.
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/pulsadores.h"

namespace mochilas::detalle {

inline articulo* articulo_de(id_articulo id) {
  return articulos::map_articulos.at(id);
}

// Moves a drawable to a layer, putting it into the scene if it was not there.
inline void a_la_capa(dibujable* d, int capa) {
  if (!ESCENA.cambia_de_capa(d, capa)) ESCENA.inserta(d, capa);
}

// Removes the floating label when it is the one given.
inline void quito_aviso(id_mensaje aviso) {
  if (aviso != id_mensaje::ninguno && mensajes::id_mensaje_flotante == aviso)
    mensajes::elimino_mensaje_flotante();
}

// The dragged item over the push-button.
inline bool sobre_el_pulsador(const articulo& a) {
  return a.sprite->choca(pulsadores::map_pulsadores.at(id_pulsador::rejas)->sprite);
}

inline bool es_cautivo(id_jugador id) {
  return id == id_jugador::melonia || id == id_jugador::pistacho;
}

inline bool es_personaje(id_jugador id) {
  return id == id_jugador::bastolfo || es_cautivo(id);
}

// An item gone for good: out of every backpack and of the interface band,
// hidden and out of the scene.
inline void retiro_del_juego(articulo& a) {
  a.arrastrando = false;
  a.en_mochila = false;
  a.set_interfaz(false);
  a.set_es_visible(false);
  ESCENA.elimina(&a);
}

// A guard walks off his post and is gone.
inline void vigilante_se_va(id_jugador id, punto_mundo destino) {
  jugador& v = *jugadores::map_jugadores.at(id);
  v.ir_a(destino.vector(), 5.f);
  v.set_es_visible(false);
}

// The seated figure that takes a guard's place comes into the scene, shown.
inline void muestro_sentado(sprite_plus* s, int capa) {
  if (s == nullptr) return;
  s->visible = true;
  a_la_capa(s, capa);
}
inline void muestro_sentado(sprite_plus* s) {
  if (s != nullptr) muestro_sentado(s, static_cast<int>(s->pie_y()));
}

// The ladder a guard kept people off is free.
inline void escalera_utilizable(id_escalera e) {
  escaleras::map_escaleras.at(e)->utilizable = true;
}

}  // namespace mochilas::detalle

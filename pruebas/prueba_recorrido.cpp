// The whole game played through as a player plays it: start-up as the
// executable does it, with no saved game, then only what a player does at the
// window (pointer moves, clicks, drags from the backpack, keys) handed to the
// game through its event source, with driven time (every frame shown is 20 ms
// of game time, every wait of the game passes at once). The route is a table
// of player steps, each with the milestone the player would see once it is
// done; the steps run in order, inside the game's own loops.
//
// A player who is told something reads it: a modal message up is dismissed
// with a key, and a yes/no question (picking up an item, and the like) is
// answered yes by clicking its button. Both are noted, so a step can check
// what was said.
//
// Rows not yet passing carry why (`espera`); the first of them ends the run
// there: the test then checks every milestone reached so far and prints
// where it stopped.
//
// For whoever writes the route, three environment variables shorten a try:
//   VROKZEM_RECORRIDO_PASOS=dir  each milestone reached saves the game there,
//                                as dir/paso_<n>.save (the saved game's text);
//   VROKZEM_RECORRIDO_DESDE=n    the run continues dir/paso_<n-1>.save (the
//                                game offers it at start) and plays from row n;
//   VROKZEM_RECORRIDO_HASTA=m    the run ends after row m.
// A saved game holds less than the live world (where the bats fly, which
// scenes played), so only the run from the first screen counts.
//
// Two more serve the benchmarks that measure a whole game:
//   VROKZEM_RECORRIDO_ESCALA=n   the run plays at the window's scale n (1 to
//                                3) rather than at the smallest, which draws
//                                fastest;
//   VROKZEM_RECORRIDO_CUADROS=f  the run writes to file f the real time each
//                                frame took the game (the player's own time
//                                between frames left out), and the frame at
//                                which each first use happened.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor/imagen_diferida.h"
#include "motor/shaders.h"
#include "pruebas/prueba_recorrido_jugador.h"

namespace {

using namespace recorrido_guion;

std::optional<int> entero_del_entorno(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::atoi(v);
}

// The window's scale the run plays at, and the shortcut that sets it.
unsigned escala_del_recorrido() {
  const auto n = entero_del_entorno("VROKZEM_RECORRIDO_ESCALA");
  return n && *n >= 1 && *n <= 3 ? static_cast<unsigned>(*n) : 1u;
}
sf::Keyboard::Key tecla_de_escala() {
  return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + escala_del_recorrido());
}
bool ventana_a_escala() {
  return WINDOW.getSize() == sf::Vector2u(video::ANCHO, video::ALTO) * escala_del_recorrido();
}

// --- The route -----------------------------------------------------------------
// Coordinates are world pixels of the placeholder world (the walkable rooms,
// the items and the stand points of the game's tables).

std::vector<jugador_de_guion::paso> la_ruta() {
  return {
      // Opening screens, title and intro, then the mission report. The intro
      // is one scene from the last opening screen to play, and a milestone
      // counts once its scene has ended: the first row plays it all, the
      // second sees play start.
      {"pasa la advertencia y la crítica con una tecla", nullptr,
       [](jugador_de_guion& g) {
         for (id_vista v : {id_vista::advertencia, id_vista::critica}) {
           g.espero([v] { return vistas::actual == v; });
           g.cuadros(3);
           g.tecla_ya(sf::Keyboard::Space);
         }
         // The credits, fully faded in, wait for a key. (Before the sky is
         // built the intro's view looks like the report's: only the credits
         // tell the end of the intro.)
         g.espero(prueba_juego::creditos_a_la_vista);
         g.cuadros(3);
         g.tecla_ya(sf::Keyboard::Space, false, prueba_juego::creditos_a_la_vista);
         g.espero(prueba_juego::informe_a_la_vista);
         g.cuadros(3);
         g.clic_ya([]() -> std::optional<sf::Vector2i> {
           return pixel_de_interfaz({178.f + 54.f, 152.f + 14.f});
         });
       },
       nullptr},
      {"ve la intro, el título y el informe de la misión hasta el final", nullptr, nullptr,
       [] { return vistas::actual == id_vista::salida && animacion::cielo_inicio == nullptr; }},
      // The smallest window draws fastest: the run goes quicker.
      {"Ctrl+1 (o Ctrl+VROKZEM_RECORRIDO_ESCALA): la ventana a su tamaño", nullptr,
       [](jugador_de_guion& g) { g.tecla(tecla_de_escala(), true); }, ventana_a_escala},
      {"empieza: Bastolfo en la salida, el cronómetro en marcha", nullptr, nullptr,
       [] {
         return jugadores::activo == J::bastolfo && figura(J::bastolfo).vista == id_vista::salida &&
                !crono_juego::crono->pausado;
       }},
      // The rescuer: the key under the stone, the exit door.
      {"anda hacia la izquierda de la salida, hasta la piedra", nullptr,
       [](jugador_de_guion& g) {
         g.clic_mundo({335.f, 1160.f});
         g.espero_parado();
         g.clic_mundo({185.f, 1160.f});
         g.espero_parado();
       },
       [] {
         const sf::Vector2f p = figura(J::bastolfo).sprite->get_posicion();
         return !figura(J::bastolfo).sprite->yendo_a_destino && p.x < 200.f;
       }},
      {"mueve la piedra y aparece la llave", nullptr,
       [](jugador_de_guion& g) { g.clic_articulo(A::piedra); },
       [] { return art(A::piedra).usado && art(A::llave).sprite->visible; }},
      {"recoge la llave", nullptr, [](jugador_de_guion& g) { g.clic_articulo(A::llave); },
       [] { return lleva(J::bastolfo, A::llave); }},
      {"abre la puerta de la salida con la llave y cruza a la escalera", nullptr,
       [](jugador_de_guion& g) {
         g.espero_al_juego();
         g.arrastro(A::llave, J::bastolfo, {318.f, 1085.f});
         g.espero_al_juego();
         g.cruzo(21);
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{21})->cerrada &&
                figura(J::bastolfo).vista == id_vista::rellano;
       }},
      {"sube la torre hasta arriba y baja por la trampilla de la llave del agua al pozo", nullptr,
       [](jugador_de_guion& g) {
         for (int k = 3; k <= 10; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(40);
         g.cruzo(25);
       },
       [] { return figura(J::bastolfo).vista == id_vista::pozo; }},
      {"baja por el pozo entre los murciélagos y cruza la reja al cuarto del traje", nullptr,
       [](jugador_de_guion& g) {
         g.por_el_pozo(true);
         g.por_el_pozo_hasta(966.f);
         g.cruzo(18);
       },
       [] { return figura(J::bastolfo).vista == id_vista::contenedor_traje; }},
      {"abre el contenedor y se pone el traje", nullptr,
       [](jugador_de_guion& g) {
         g.clic_sprite([] { return contenedores::contenedor_traje->sprite; });
         g.espero_parado();
         g.espero_al_juego();
         g.clic_sprite([] { return contenedores::contenedor_traje->sprite_traje; });
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return contenedores::contenedor_traje->traje_cogido && figura(J::bastolfo).disfrazado;
       }},
      {"vuelve por el pozo y la escalera hasta el comedor", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(17);
         g.recorro(id_escalera::escalera_frente_pozo, true);
         g.por_el_pozo(false);
         g.cruzo(20);
         g.cruzo(24);
         g.recorro(id_escalera{10}, false);
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
       },
       [] { return figura(J::bastolfo).vista == id_vista::comedor; }},
      {"abre el armario: el DVD y la pila", nullptr,
       [](jugador_de_guion& g) {
         g.clic_sprite([] { return armarios::map_armarios.at(id_armario::comedor)->sprite; });
         g.espero_parado();
         g.espero_al_juego();
         g.clic_articulo(A::dvd);
         g.espero_parado();
         g.espero_al_juego();
         g.clic_articulo(A::pila);
         g.espero_parado();
         g.espero_al_juego();
       },
       [] { return lleva(J::bastolfo, A::dvd) && lleva(J::bastolfo, A::pila); }},
      // ---- Stretch 1: the rescuer's first half, the guards' gifts and the
      // rooms with light.
      {"guarda la llave y la pila en el armario, baja la torre hasta la sala del ordenador y da "
       "el DVD al vigilante: la escalera de la cocina queda libre",
       nullptr,
       [](jugador_de_guion& g) {
         g.guardo(A::llave);
         g.guardo(A::pila);
         g.cruzo(22);
         g.recorro(id_escalera{8}, false);
         g.recorro(id_escalera{7}, false);
         g.recorro(id_escalera{6}, false);
         g.cruzo(35);
         g.espero_parado();
         g.espero_al_juego();
         g.cuadros(10);
         g.arrastro(A::dvd, J::bastolfo, {1808.f, 915.f});
         g.espero_al_juego();
         g.espero_parado();
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return mochila_de(J::bastolfo).get_items().empty() && a.contiene(A::llave) &&
                a.contiene(A::pila) &&
                escaleras::map_escaleras.at(id_escalera::escalera_frente_pc)->utilizable;
       }},
      {"sube a la cocina: queso, biberón y lata de la nevera; una moneda del bote", nullptr,
       [](jugador_de_guion& g) {
         g.trepo(id_escalera::escalera_frente_pc, id_vista::cocina);
         g.clic_articulo(A::nevera);
         g.espero_parado();
         g.espero_al_juego();
         for (A a : {A::queso, A::biberon, A::lata_sardinas}) g.recojo(a);
         g.clic_articulo(A::bote_cumpleanos);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::moneda_1);
       },
       [] {
         for (A a : {A::queso, A::biberon, A::lata_sardinas, A::moneda_1})
           if (!lleva(J::bastolfo, a)) return false;
         return art(A::moneda_2).sprite->visible;
       }},
      {"baja de la cocina; una moneda en la recreativa: el vigilante de las taquillas se va; "
       "pilas de la taquilla",
       nullptr,
       [](jugador_de_guion& g) {
         // The kitchen's trapdoor lets him down at the foot of the ladder.
         g.cruzo(1);
         g.cruzo(42);
         g.recorro(id_escalera{6}, true);
         g.cruzo(36);
         g.espero_parado();
         g.arrastro(A::moneda_1, J::bastolfo, {1675.f, 1095.f});
         g.espero_al_juego();
         g.espero_parado();
         // The guard gets up and goes to play: the locker is free.
         g.espero([] { return art(A::taquilla).activo; });
         g.clic_articulo(A::taquilla);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::pilas_AAA);
       },
       [] {
         return art(A::arcade).activo && !lleva(J::bastolfo, A::moneda_1) &&
                lleva(J::bastolfo, A::pilas_AAA);
       }},
      {"deja biberón y lata en el armario, coge la pila; coge el mando de la jaula, le pone las "
       "pilas y enciende la tele: el vigilante se sienta",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(44);
         g.recorro(id_escalera{7}, true);
         g.recorro(id_escalera{8}, true);
         g.cruzo(38);
         g.guardo(A::biberon);
         g.guardo(A::lata_sardinas);
         g.recojo(A::pila);
         g.cruzo(22);
         g.recorro(id_escalera{8}, false);
         g.cruzo(37);
         g.clic_articulo(A::jaula_mando);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::mando_tv);
         g.combino(A::pilas_AAA, J::bastolfo, A::mando_tv);
         // Below the guard's feet, on the television.
         g.arrastro(A::mando_tv, J::bastolfo, {1690.f, 552.f});
         g.espero_al_juego();
         g.espero_parado();
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return art(A::tv).activo && lleva(J::bastolfo, A::pila) && lleva(J::bastolfo, A::queso) &&
                a.contiene(A::biberon) && a.contiene(A::lata_sardinas) &&
                escaleras::map_escaleras.at(id_escalera::escalera_frente_tv)->utilizable;
       }},
      {"sube a la sala 6: linterna con la pila, veneno en el queso, abrelatas e imán", nullptr,
       [](jugador_de_guion& g) {
         g.trepo(id_escalera::escalera_frente_tv, id_vista::vista_6);
         g.recojo(A::linterna_off);
         g.combino(A::pila, J::bastolfo, A::linterna_off);
         g.recojo(A::veneno);
         g.combino(A::veneno, J::bastolfo, A::queso);
         g.recojo(A::abrelatas);
         g.recojo(A::iman);
       },
       [] {
         for (A a : {A::linterna_on, A::queso_envenenado, A::abrelatas, A::iman})
           if (!lleva(J::bastolfo, a)) return false;
         return true;
       }},
      {"al armario: abrelatas en la lata; guarda imán, queso envenenado y lata abierta", nullptr,
       [](jugador_de_guion& g) {
         // Room 6's trapdoor lets him down at the foot of the ladder.
         g.cruzo(6);
         g.cruzo(47);
         g.recorro(id_escalera{8}, true);
         g.cruzo(38);
         g.guardo(A::iman);
         g.recojo(A::lata_sardinas);
         g.combino(A::abrelatas, J::bastolfo, A::lata_sardinas);
         g.guardo(A::queso_envenenado);
         g.guardo(A::lata_sardinas_abierta);
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         for (A x : {A::llave, A::biberon, A::iman, A::queso_envenenado, A::lata_sardinas_abierta})
           if (!a.contiene(x)) return false;
         return figura(J::bastolfo).vista == id_vista::comedor &&
                mochila_de(J::bastolfo).get_items() == std::list<A>{A::linterna_on};
       }},
      // ---- Stretch 2: the rescuer's second half, to the exchange's grille.
      // The save and the load from the options menu, then on from the loaded
      // game. The dark rooms 2-5 lie in a row behind the tower's eighth floor;
      // the lit torch takes one of the four slots.
      {"guarda y carga la partida desde el menú y sigue con la linterna por las salas oscuras: "
       "primer tubo, llave inglesa y segundo tubo; cierra el agua con la llave inglesa",
       nullptr,
       [](jugador_de_guion& g) {
         g.elijo_en_el_menu(FILA_GUARDAR);
         g.espero([&g] { return g.leidos.count(id_mensaje::msj_partida_guardada) > 0; });
         g.elijo_en_el_menu(FILA_CARGAR);
         g.espero([&g] { return g.leidos.count(id_mensaje::msj_partida_cargada) > 0; });
         g.espero([] {
           return jugadores::activo == J::bastolfo && lleva(J::bastolfo, A::linterna_on) &&
                  !crono_juego::crono->pausado;
         });
         g.cuadros(10);
         g.cruzo(22);
         g.recorro(id_escalera{9}, true);
         g.cruzo(39);
         g.recojo(A::tubo_1);
         g.cruzo(2);
         g.recojo(A::llave_inglesa);
         g.cruzo(4);
         g.recojo(A::tubo_2);
         g.cruzo(8);
         g.cruzo(5);
         g.cruzo(3);
         g.recorro(id_escalera{10}, true);
         g.cruzo(40);
         g.arrastro(A::llave_inglesa, J::bastolfo, {1190.f, 1092.f});
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return art(A::llave_tuberia).usado && lleva(J::bastolfo, A::tubo_1) &&
                lleva(J::bastolfo, A::tubo_2) && lleva(J::bastolfo, A::llave_inglesa);
       }},
      {"baja a la sala de los tubos y repara los dos que lleva", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(24);
         for (int k = 10; k >= 5; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(34);
         g.repara(A::tubo_1, A::tubo_1_roto);
         g.repara(A::tubo_2, A::tubo_2_roto);
       },
       [] {
         return !art(A::tubo_1_roto).disponible && !art(A::tubo_2_roto).disponible &&
                !lleva(J::bastolfo, A::tubo_1) && !lleva(J::bastolfo, A::tubo_2);
       }},
      {"segunda pasada a oscuras: tercer tubo y lupa; repara el tercer tubo", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(23);
         for (int k = 5; k <= 9; ++k) g.recorro(id_escalera{k}, true);
         g.a_oscuras_hasta_la_sala_5();
         g.recojo(A::tubo_3);
         g.recojo(A::lupa);
         g.de_la_sala_5_a_la_torre();
         for (int k = 9; k >= 5; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(34);
         g.repara(A::tubo_3, A::tubo_3_roto);
       },
       [] {
         return !art(A::tubo_3_roto).disponible && lleva(J::bastolfo, A::lupa) &&
                lleva(J::bastolfo, A::llave_inglesa) && lleva(J::bastolfo, A::linterna_on);
       }},
      {"vuelve a abrir el agua; en el armario deja la llave inglesa y mira el biberón con la "
       "lupa: el número del código",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(23);
         for (int k = 5; k <= 10; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(40);
         g.arrastro(A::llave_inglesa, J::bastolfo, {1190.f, 1092.f});
         g.espero_al_soltar();
         g.espero([] { return !art(A::llave_tuberia).usado; });
         g.cruzo(24);
         g.recorro(id_escalera{10}, false);
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
         g.guardo(A::llave_inglesa);
         g.recojo(A::biberon);
         g.examino_con_la_lupa();
         g.guardo(A::lupa);
         g.guardo(A::biberon);
       },
       [] {
         return !art(A::llave_tuberia).usado && gotas::tuberia_abierta &&
                art(A::lupa).esta_en_armario() && art(A::biberon).esta_en_armario() &&
                art(A::llave_inglesa).esta_en_armario() && lleva(J::bastolfo, A::linterna_on);
       }},
      {"tercera pasada a oscuras: matamoscas y pala; deja la linterna en el armario y baja a "
       "la cocina por la otra moneda del bote",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(22);
         g.recorro(id_escalera{9}, true);
         for (int puerta : {39, 2, 4}) g.cruzo(puerta);
         g.recojo(A::matamoscas);
         g.cruzo(7);
         g.recojo(A::pala);
         g.de_la_sala_5_a_la_torre();
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
         g.guardo(A::linterna_on);
         g.cruzo(22);
         for (int k = 8; k >= 6; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(35);
         g.trepo(id_escalera::escalera_frente_pc, id_vista::cocina);
         g.recojo(A::moneda_2);
       },
       [] {
         return lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::pala) &&
                lleva(J::bastolfo, A::moneda_2) && art(A::linterna_on).esta_en_armario();
       }},
      {"baja a la sala de visitas: moneda en la máquina de bebidas, laxante del botiquín en el "
       "agua; da el agua con laxante al vigilante sediento: se va al váter",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(1);
         g.cruzo(42);
         g.recorro(id_escalera{5}, false);
         g.recorro(id_escalera{4}, false);
         g.cruzo(33);
         g.arrastro(A::moneda_2, J::bastolfo, {305.f, 470.f});
         g.espero_al_soltar();
         g.recojo(A::agua);
         g.cruzo(12);
         g.clic_articulo(A::botiquin);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::laxante);
         g.combino(A::laxante, J::bastolfo, A::agua);
         g.cruzo(43);
         g.espero_parado();
         g.arrastro(A::agua_laxante, J::bastolfo, {44.f, 508.f});
         g.espero_al_soltar();
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{10})->vigilada &&
                mochila_de(J::soldado_water).contiene(A::agua_laxante) &&
                lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::pala);
       }},
      {"sube al armario por el imán y el queso envenenado, abre la puerta vigilada con el código "
       "del biberón y llega a la reja del intercambio",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(11);
         for (int k = 4; k <= 8; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(38);
         g.recojo(A::iman);
         g.recojo(A::queso_envenenado);
         g.cruzo(22);
         for (int k = 8; k >= 4; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(33);
         g.clic_puerta(10);
         g.tecleo_codigo(puertas::CODIGO_PUERTA_10);
         g.espero_parado();
         g.espero_al_juego();
         g.cuadros(60);
         g.cruzo(10);
       },
       [] {
         const jugador& b = figura(J::bastolfo);
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return b.vista == id_vista::intercambio &&
                b.sprite->get_x() >= mochilas::X_REJA_INTERCAMBIO && lleva(J::bastolfo, A::iman) &&
                lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::queso_envenenado) &&
                lleva(J::bastolfo, A::pala) && a.contiene(A::lata_sardinas_abierta) &&
                !puertas::map_puertas.at(id_puerta{10})->cerrada &&
                !puertas::map_puertas.at(id_puerta{45})->cerrada &&
                mochila_de(J::soldado_water).contiene(A::agua_laxante);
       }},
      // ---- Stretch 3: the captives meet the rescuer at the grille.
      {"Pistacho sobre el pulsador: las rejas se abren", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::pistacho);
         g.clic_mundo({1767.f, 751.f});
         g.espero_parado();
       },
       [] { return rejas_abiertas() && sobre_el_pulsador(J::pistacho); }},
      {"Melonia saca los cordones de las cuatro zapatillas y hace la cuerda", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::melonia);
         for (A z : {A::zapatilla_1, A::zapatilla_2, A::zapatilla_3, A::zapatilla_4}) {
           g.clic_articulo(z);
           g.espero_parado();
           g.espero_al_juego();
         }
         g.arrastro_sobre(A::cordones_4, J::melonia, A::cordones_1);
       },
       [] {
         return lleva(J::melonia, A::cuerda) && mochila_de(J::melonia).get_items().size() == 1;
       }},
      {"Melonia llega por las rejas abiertas al intercambio", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(31);
         g.cruzo(27);
         g.cruzo(30);
       },
       [] {
         return figura(J::melonia).vista == id_vista::intercambio &&
                figura(J::melonia).sprite->get_x() < 1438.f;
       }},
      {"Bastolfo le da el imán por la reja y ella lo ata a la cuerda; luego el matamoscas, el "
       "queso envenenado y la pala",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         g.doy(A::iman, J::bastolfo, J::melonia);
         g.cambio_a(J::melonia);
         g.arrastro_sobre(A::cuerda, J::melonia, A::iman);
         g.cambio_a(J::bastolfo);
         for (A a : {A::matamoscas, A::queso_envenenado, A::pala})
           g.doy(a, J::bastolfo, J::melonia);
       },
       [] {
         return mochila_de(J::bastolfo).get_items().empty() &&
                lleva_todo(J::melonia, LO_QUE_BAJA_A_MELONIA);
       }},
      {"Melonia vuelve a su cuarto, saca el destornillador por la ventana con el imán y vuelve "
       "al pulsador",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::melonia);
         g.cruzo(46);
         g.cruzo(29);
         // Door 26 is at the top of the stairs: up them, and through it.
         g.clic_escalera(id_escalera{12});
         g.espero([] { return figura(J::melonia).vista == id_vista::zapatillas; });
         g.espero_parado();
         g.cuadros(60);
         // The view down the shaft ends on a key once the magnet is up again.
         g.arrastro_a(A::iman_cuerda, J::melonia, {1353.f, 866.f}, false);
         g.espero([] { return !art(A::destornillador).visible; });
         g.cuadros(380);
         g.tecla_mientras_dure_la_escena(sf::Keyboard::Space, 12);
         g.espero_al_juego();
         g.cruzo(31);
         g.cruzo(27);
         g.clic_mundo({1760.f, 751.f});
         g.espero_parado();
       },
       [] {
         return lleva_todo(J::melonia, LO_QUE_LLEVA_MELONIA) && sobre_el_pulsador(J::melonia) &&
                rejas_abiertas();
       }},
      {"Bastolfo trae la lata abierta del armario; Pistacho la recoge por la reja y la pone en "
       "el pulsador: el gato se sienta y las rejas quedan abiertas",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         g.cruzo(45);
         g.cruzo(11);
         for (int k = 4; k <= 8; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(38);
         // The cupboard opened first if it was left shut.
         g.clic_en(
             [] { return pixel_sobre(*armarios::map_armarios.at(id_armario::comedor)->sprite); },
             [] { return armarios::map_armarios.at(id_armario::comedor)->cerrado; });
         g.espero_quietos();
         g.clic_articulo(A::lata_sardinas_abierta);
         g.espero_parado();
         g.espero_al_juego();
         g.cruzo(22);
         for (int k = 8; k >= 4; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(33);
         g.cruzo(10);
         g.cambio_a(J::pistacho);
         g.cruzo(30);
         g.cambio_a(J::bastolfo);
         g.doy(A::lata_sardinas_abierta, J::bastolfo, J::pistacho);
         g.cambio_a(J::pistacho);
         g.cruzo(46);
         g.arrastro_a(A::lata_sardinas_abierta, J::pistacho, {1760.f, 744.f});
         g.clic_mundo({1840.f, 752.f});
         g.espero_parado();
       },
       [] {
         return art(A::lata_sardinas_abierta).usado && rejas_abiertas() &&
                lleva_todo(J::melonia, LO_QUE_LLEVA_MELONIA) && sobre_el_pulsador(J::gato) &&
                !sobre_el_pulsador(J::melonia) && !sobre_el_pulsador(J::pistacho) &&
                figura(J::melonia).vista == id_vista::pulsador &&
                figura(J::pistacho).vista == id_vista::pulsador;
       }},
      // ---- Stretch 4: the captives' way out, the boarding and the end.
      {"Melonia cruza a la sala de las moscas y las aplasta todas con el matamoscas", nullptr,
       [](jugador_de_guion& g) {
         // The captives' last stretch starts with whoever set the tin down.
         g.cambio_a(J::melonia);
         g.cruzo(29);
         g.mato_las_moscas(J::melonia, {1495.f, 755.f});
       },
       [] {
         return figura(J::melonia).vista == id_vista::moscas &&
                std::none_of(moscas::array_moscas.begin(), moscas::array_moscas.end(),
                             [](const mosca* m) { return m->visible; }) &&
                lleva(J::melonia, A::matamoscas);
       }},
      {"cruza a la sala de la reja del suelo, la abre con el destornillador y baja al túnel",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(28);
         g.espero_al_juego();
         g.arrastro(A::destornillador, J::melonia, {785.f, 555.f});
         g.espero_parado();
         g.espero_al_juego();
         g.cruzo(14);
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{14})->cerrada &&
                figura(J::melonia).vista == id_vista::tunel && lleva(J::melonia, A::destornillador);
       }},
      {"el queso envenenado a la rata: se lo come y muere", nullptr,
       [](jugador_de_guion& g) {
         // While the rat is on screen, away from the edges.
         g.espero([] {
           const float x = ratas::rata_pasadizo->sprite->get_x();
           const float izquierda = VISTA_JUEGO.getCenter().x - VISTA_JUEGO.getSize().x / 2.f;
           return x > izquierda + 120.f && x < izquierda + 250.f;
         });
         g.arrastro_tras(A::queso_envenenado, J::melonia, [] {
           return ratas::rata_pasadizo->sprite->get_posicion() + sf::Vector2f(6.f, -3.f);
         });
       },
       [] {
         return !ratas::rata_pasadizo->sprite->visible && art(A::rata_muerta).sprite->visible &&
                !lleva(J::melonia, A::queso_envenenado);
       }},
      {"cava la tierra con la pala y abre la reja del pozo con el destornillador", nullptr,
       [](jugador_de_guion& g) {
         g.recorro_el_tunel_hasta(470.f);
         g.arrastro(A::pala, J::melonia, {560.f, 700.f});
         g.espero_parado();
         g.espero_al_juego();
         g.recorro_el_tunel_hasta(900.f);
         g.arrastro(A::destornillador, J::melonia, {946.f, 700.f});
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return art(A::tierra).usado && !art(A::tierra).sprite->visible &&
                !puertas::map_puertas.at(id_puerta{16})->cerrada;
       }},
      {"Melonia cruza al pozo, sube entre los murciélagos y baja la torre hasta la salida: libre",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(16);
         g.subo_el_pozo_y_bajo_la_torre();
       },
       [] { return figura(J::melonia).vista == id_vista::salida && figura(J::melonia).liberado; }},
      {"Pistacho por las moscas muertas, la reja del suelo y el túnel hasta el pozo", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::pistacho);
         g.cruzo(29);
         g.cruzo(28);
         g.cruzo(14);
         g.recorro_el_tunel_hasta(900.f);
         g.cruzo(16);
       },
       [] { return figura(J::pistacho).vista == id_vista::pozo; }},
      {"Pistacho sube el pozo y baja la torre hasta la salida: los dos libres", nullptr,
       [](jugador_de_guion& g) { g.subo_el_pozo_y_bajo_la_torre(); },
       [] {
         return figura(J::pistacho).vista == id_vista::salida && figura(J::pistacho).liberado &&
                figura(J::melonia).liberado;
       }},
      {"Bastolfo vuelve a la salida: el aviso de embarque, el haz del platillo y el final", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         // He is left by the exchange's grille, or already in the visits room.
         if (figura(J::bastolfo).vista == id_vista::intercambio) g.cruzo(45);
         // The visits room is wider than the screen: the door to the tower
         // shows once he is along it.
         for (float x : {300.f, 440.f, 580.f}) g.ando_a([x] { return sf::Vector2f(x, 545.f); });
         g.cruzo(11);
         g.recorro(id_escalera{3}, false);
         g.cruzo(32);
       },
       [] {
         return PARTIDA_TERMINADA && figura(J::bastolfo).vista == id_vista::salida &&
                !figura(J::bastolfo).sprite->visible && !figura(J::melonia).sprite->visible &&
                !figura(J::pistacho).sprite->visible;
       }},
      {FILA_MENU_FINAL, nullptr, nullptr,
       [] {
         const cronometro& c = *crono_juego::crono;
         return c.parado && c.parpadeo && c.centrado && c.tiempo_transcurrido() > sf::Time::Zero;
       }},
  };
}

// The start-up of the executable, over this build's pack and a saves folder
// of the test's own (empty: no saved game). The world it builds is emptied
// again afterwards, as the game-level fixture does.
class recorrido : public ::testing::Test {
 protected:
  fs::path datos;
  fs::path ruta_antes = RUTA_PARTIDAS;
  fs::path archivos_antes = RUTA_ARCHIVOS;
  std::multimap<int, dibujable*> escena_antes;
  bool ventana_abierta_antes = false;

  void SetUp() override {
    datos = fs::temp_directory_path() / ("vrokzem_recorrido_" + std::to_string(::getpid()));
    fs::remove_all(datos);
    fs::create_directories(datos);
    escena_antes = ESCENA.elementos;
    ventana_abierta_antes = WINDOW.isOpen();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    prueba::con_aplicacion::vacio_el_mundo();
    ESCENA.elementos = escena_antes;
    RUTA_PARTIDAS = ruta_antes;
    RUTA_ARCHIVOS = archivos_antes;
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    fs::remove_all(datos);
    // The run ends with the game's window closed; the tests after it in the
    // same process find one open, as they did.
    if (ventana_abierta_antes && !WINDOW.isOpen()) video::configuro();
  }
};

// The row that stands for the ones before row n when the run continues the
// game saved when row n-1 was reached: the opening screens, the game's offer
// to continue it (answered yes), the small window.
jugador_de_guion::paso continuo_partida_guardada() {
  return {"continúa la partida guardada al llegar a la fila anterior", nullptr,
          [](jugador_de_guion& g) {
            for (id_vista v : {id_vista::advertencia, id_vista::critica}) {
              g.espero([v] { return vistas::actual == v; });
              g.cuadros(3);
              g.tecla_ya(sf::Keyboard::Space);
            }
            g.espero([] {
              return vistas::actual != id_vista::advertencia &&
                     vistas::actual != id_vista::critica &&
                     en_capa<mensaje>(mensajes::CAPA_PREGUNTA) == nullptr;
            });
            g.tecla(tecla_de_escala(), true);
          },
          ventana_a_escala};
}

// The environment's shortcuts for whoever writes the route (see the top).
void preparo_atajos(jugador_de_guion& g, const fs::path& datos) {
  if (const char* d = std::getenv("VROKZEM_RECORRIDO_PASOS"); d != nullptr && *d != '\0') {
    g.pasos = fs::path(d);
    fs::create_directories(*g.pasos);
  }
  if (auto n = entero_del_entorno("VROKZEM_RECORRIDO_DESDE");
      n && *n >= 2 && static_cast<std::size_t>(*n) <= g.ruta.size()) {
    if (!g.pasos) throw std::runtime_error("VROKZEM_RECORRIDO_DESDE pide VROKZEM_RECORRIDO_PASOS");
    const fs::path guardada = *g.pasos / ("paso_" + std::to_string(*n - 1) + ".save");
    fs::create_directories(datos / CARPETA_PARTIDAS_USUARIO);
    fs::copy_file(guardada, datos / CARPETA_PARTIDAS_USUARIO / ARCHIVO_PARTIDA,
                  fs::copy_options::overwrite_existing);
    std::vector<jugador_de_guion::paso> resto{continuo_partida_guardada()};
    resto.insert(resto.end(), g.ruta.begin() + (*n - 1), g.ruta.end());
    g.ruta = std::move(resto);
    g.base = *n - 2;
  }
  if (auto m = entero_del_entorno("VROKZEM_RECORRIDO_HASTA"); m && *m - g.base >= 1) {
    const auto filas = static_cast<std::size_t>(*m - g.base);
    if (filas < g.ruta.size()) g.ruta.resize(filas);
  }
}

// --- The frames' real time, for a benchmark ----------------------------------

// The message shows on screen.
bool a_la_vista(id_mensaje id) {
  for (const auto& [i, m] : mensajes::map_mensajes)
    if (i == id) return m->sprite->visible && ESCENA.contiene(m);
  return false;
}

// What the game puts off past its start, each a condition that becomes true
// at the frame it happens: the first uses (the flashlight's first frame, the
// close-ups' sheets shown, the epilogue shown), and the still screens where
// the game pays ahead for two of them (the flashlight's shaders compiled
// during the mission report, the epilogue's sheet made during the end report).
const std::pair<const char*, std::function<bool()>> PRIMEROS_USOS[] = {
    {"linterna", [] { return ACTIVO_SHADER_LINTERNA; }},
    {"nudos", [] { return texturas::nudos_cuerda.getSize().x > 0; }},
    {"pilas", [] { return texturas::coloco_pilas.getSize().x > 0; }},
    {"sardinas", [] { return texturas::apertura_sardinas.getSize().x > 0; }},
    {"epilogo", [] { return a_la_vista(id_mensaje::final_vida_cotidiana); }},
    {"sombreadores", [] { return SHADER_LINTERNA.getNativeHandle() != 0; }},
    {"informe_final", [] { return a_la_vista(id_mensaje::informe_fin_mision); }},
};

// Each close-up's sheet is being decoded ahead, or is decoded and waiting,
// when the drop that shows it comes, and has been since before the drag that
// drops it began (since the pick-up or hand-over that completed its pair):
// the close-up's first frame only uploads it, and never decodes it nor waits
// for a decoding a short drag gave too little time. Looked at each time the
// game asks the player for an event: a sheet first seen made was decoded ahead
// the time before, when the game was handed the drop.
class vigia_de_primeros_planos {
 public:
  struct hoja {
    const char* nombre;
    const sf::Texture* textura;
  };
  static inline const hoja HOJAS[] = {{"nudos", &texturas::nudos_cuerda},
                                      {"pilas", &texturas::coloco_pilas},
                                      {"sardinas", &texturas::apertura_sardinas}};

  void miro(sf::Time ahora) {
    bool arrastra = false;
    for (const auto& [id, m] : mochilas::map_mochilas) arrastra = arrastra || m->arrastrando;
    if (arrastra && !arrastraba_) arrastre_ = ahora;
    arrastraba_ = arrastra;
    for (std::size_t k = 0; k < std::size(HOJAS); ++k) {
      estado& e = estados_[k];
      const bool hecha = HOJAS[k].textura->getSize().x > 0;
      if (hecha && !e.hecha) {
        const bool a_tiempo = e.adelantada && e.desde < arrastre_;
        std::ostringstream o;
        o << HOJAS[k].nombre << " a " << ahora.asSeconds() << " s de juego: ";
        if (e.adelantada)
          o << "adelantada " << (ahora - e.desde).asSeconds() << " s antes, "
            << (arrastre_ - e.desde).asSeconds() << " s antes de arrastrar";
        else
          o << "SIN ADELANTAR";
        mostradas_.push_back(o.str());
        if (!a_tiempo) tarde_.push_back(o.str());
      }
      // (None before the catalogue is loaded.)
      const imagen_diferida* d = texturas::en_espera(*HOJAS[k].textura);
      const bool adelantada = d != nullptr && d->anticipada();
      if (adelantada && !e.adelantada) e.desde = ahora;
      e.hecha = hecha;
      e.adelantada = adelantada;
    }
  }
  // Each showing of a close-up's sheet, in order.
  const std::vector<std::string>& mostradas() const { return mostradas_; }
  // Those not decoded ahead since before their drag.
  const std::vector<std::string>& tarde() const { return tarde_; }

 private:
  struct estado {
    bool hecha = false;
    bool adelantada = false;
    sf::Time desde;
  };
  estado estados_[std::size(HOJAS)];
  bool arrastraba_ = false;
  sf::Time arrastre_;  // when the last drag began
  std::vector<std::string> mostradas_, tarde_;
};

// The run's time source when the frames are timed: the player's driven clock,
// and at each frame shown the real time since the one before, less what the
// player's event source took meanwhile.
class cronista : public tiempo::fuente {
 public:
  explicit cronista(tiempo::fuente& juego) : juego_(juego) {}
  sf::Time ahora() override { return juego_.ahora(); }
  void espera(sf::Time d) override { juego_.espera(d); }
  void frame_mostrado() override {
    juego_.frame_mostrado();
    const auto t = reloj_real::now();
    cuadros_.push_back({std::chrono::duration<double, std::milli>(t - ultimo_ - fuera_).count(),
                        juego_.ahora().asSeconds()});
    for (std::size_t k = 0; k < std::size(PRIMEROS_USOS); ++k)
      if (!usos_[k] && PRIMEROS_USOS[k].second()) usos_[k] = cuadros_.size() - 1;
    fuera_ = {};
    ultimo_ = reloj_real::now();
  }
  // Runs what the player does, and leaves its time out of the frame's.
  bool del_jugador(const std::function<bool()>& f) {
    const auto t = reloj_real::now();
    const bool r = f();
    fuera_ += reloj_real::now() - t;
    return r;
  }
  void escribe(const fs::path& archivo) const {
    std::ofstream o(archivo);
    for (const auto& [ms, s] : cuadros_) o << "cuadro " << ms << " " << s << "\n";
    for (std::size_t k = 0; k < std::size(PRIMEROS_USOS); ++k)
      if (usos_[k]) o << "uso " << PRIMEROS_USOS[k].first << " " << *usos_[k] << "\n";
  }

 private:
  using reloj_real = std::chrono::steady_clock;
  tiempo::fuente& juego_;
  reloj_real::time_point ultimo_ = reloj_real::now();
  reloj_real::duration fuera_{};
  std::vector<std::pair<double, float>> cuadros_;
  std::optional<std::size_t> usos_[std::size(PRIMEROS_USOS)];
};

TEST_F(recorrido, de_la_primera_pantalla_al_menu_final) {
  jugador_de_guion jugador;
  jugador.ruta = la_ruta();
  preparo_atajos(jugador, datos);
  const char* cuadros = std::getenv("VROKZEM_RECORRIDO_CUADROS");
  std::optional<cronista> cronometro;
  if (cuadros != nullptr && *cuadros != '\0') cronometro.emplace(jugador.reloj);
  tiempo::pon_fuente(cronometro ? static_cast<tiempo::fuente*>(&*cronometro) : &jugador.reloj);
  vigia_de_primeros_planos vigia;
  pon_fuente_eventos([&](sf::Event& e) {
    vigia.miro(jugador.reloj.ahora());
    if (!cronometro) return jugador.siguiente(e);
    return cronometro->del_jugador([&] { return jugador.siguiente(e); });
  });

  const fs::path ejecutable = fs::path(VROKZEM_BINARIOS) / "vrokzem";
  const int codigo = arranca({ejecutable, datos});
  if (cronometro) cronometro->escribe(cuadros);

  for (const std::string& l : jugador.logros) std::cout << "[ hito ] " << l << "\n";
  for (const std::string& l : vigia.mostradas()) std::cout << "[ primer plano ] " << l << "\n";
  if (!jugador.detenido_en.empty())
    std::cout << "[ recorrido sin terminar ] se detiene en " << jugador.detenido_en << "\n";
  std::cout << "[ recorrido ] " << jugador.reloj.ahora().asSeconds() << " s de juego, "
            << jugador.leidos.size() << " mensajes leídos, " << jugador.preguntas.size()
            << " preguntas respondidas\n";

  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(jugador.empezado) << "el juego no llegó a pedir eventos";
  EXPECT_EQ(jugador.fallo, "");
  // Every step up to the first one still waiting reached its milestone.
  std::size_t jugables = 0;
  for (const auto& p : jugador.ruta) {
    if (p.espera != nullptr) break;
    if (p.espera == nullptr) ++jugables;
  }
  std::size_t alcanzados = jugador.logros.size();
  EXPECT_EQ(alcanzados, jugables);
  // The pick-up asked the player to confirm it (once the run gets that far).
  if (jugador.base == 0 && alcanzados >= 5) {
    EXPECT_GE(jugador.preguntas.count(id_mensaje::msj_confirmar_recogida) +
                  jugador.leidos.count(id_mensaje::msj_llave_recogida),
              1u);
  }
  // No close-up's sheet was left to its drop or its drag.
  EXPECT_EQ(vigia.tarde(), std::vector<std::string>{});
  // Once the end menu is up, each close-up showed and the mission's end was
  // reported on the way.
  if (alcanzados == jugador.ruta.size() && jugador.ruta.back().que == FILA_MENU_FINAL) {
    for (const auto& h : vigia_de_primeros_planos::HOJAS)
      EXPECT_TRUE(std::any_of(vigia.mostradas().begin(), vigia.mostradas().end(),
                              [&h](const std::string& l) { return l.rfind(h.nombre, 0) == 0; }))
          << h.nombre;
    EXPECT_EQ(jugador.leidos.count(id_mensaje::informe_fin_mision), 1u);
    EXPECT_EQ(jugador.leidos.count(id_mensaje::final_vida_cotidiana), 1u);
  }
}

}  // namespace

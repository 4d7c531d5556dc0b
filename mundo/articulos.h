#pragma once
// The objects of the world the player acts on: the portable items that go
// into a backpack (keys, the torch, coins, pipe sections...) and the fixed
// props that react to clicks or to an item dropped on them (the fridge, the
// locker, the arcade, the broken pipes, the valve...). All 57 are built once
// from the table below and live to the end; each draws itself through its
// own sprite, on the ground at its foot depth or, once carried, in the
// interface band.
#include <SFML/Graphics.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

// The saved games store these values. No item has id 10.
enum class id_articulo : int {
  ninguno = 0,
  llave = 1,
  agua = 2,
  destornillador = 3,
  pila = 4,
  linterna_on = 5,
  linterna_off = 6,
  pepsi = 7,
  tierra = 8,
  pala = 9,
  piedra = 11,
  queso = 12,
  queso_envenenado = 13,
  veneno = 14,
  rata_muerta = 15,
  nevera = 16,
  llave_tuberia = 17,
  llave_inglesa = 18,
  matamoscas = 19,
  biberon = 20,
  lupa = 21,
  abrelatas = 22,
  lata_sardinas = 23,
  lata_sardinas_abierta = 24,
  mando_tv = 25,
  pilas_AAA = 26,
  cuerda = 27,
  cordones_1 = 28,
  cordones_2 = 29,
  cordones_3 = 30,
  cordones_4 = 31,
  iman = 32,
  iman_cuerda = 33,
  ventana_izda = 34,
  espejo = 35,
  zapatilla_1 = 36,
  zapatilla_2 = 37,
  zapatilla_3 = 38,
  zapatilla_4 = 39,
  tubo_1 = 40,
  tubo_2 = 41,
  tubo_3 = 42,
  tubo_1_roto = 43,
  tubo_2_roto = 44,
  tubo_3_roto = 45,
  dvd = 46,
  botiquin = 47,
  laxante = 48,
  agua_laxante = 49,
  arcade = 50,
  tv = 51,
  moneda_1 = 52,
  moneda_2 = 53,
  bote_cumpleanos = 54,
  taquilla = 55,
  espejo_lavabo = 56,
  reloj = 57,
  jaula_mando = 58,
};

// Kind of item, for the rules that take any of a kind.
enum class tag_articulo : int { ninguno = 0, cordon = 1, moneda = 2 };

// The cupboards; 0 is none.
enum class id_armario : int { ninguno = 0, comedor = 1 };

class armario;

class articulo : public dibujable {
 public:
  articulo(id_articulo id, struct_textura const& t, tag_articulo tag);
  ~articulo() override;
  articulo(const articulo&) = delete;
  articulo& operator=(const articulo&) = delete;

  void dibuja() override;
  void run() override;

  // The item and its sprite together.
  void set_es_visible(bool b);
  // Drawn and hit-tested in the interface view (item and sprite).
  void set_interfaz(bool b);
  bool esta_en_armario() const;
  // The cupboard that holds it (only while it is in one).
  armario* armario_origen() const;

  // The window pixel is over the item in the world.
  bool encima_de(sf::Vector2i pixel);
  // The pointer of the pass is (raton::pixel).
  bool raton_encima();
  // The window pixel / the pointer is over the item in its backpack slot.
  bool en_mochila_bajo(sf::Vector2i pixel) const;
  bool raton_encima_en_mochila() const;

  // Records the live state / puts it back.
  void guardo_estado_inicial();
  void inicializo();

  // What inicializo puts back.
  struct estado {
    sf::Vector2f posicion;
    sf::Vector2f escala{1.f, 1.f};
    bool sprite_visible = true;
    bool en_escena = false;
    bool en_vista_interfaz = false;
    bool en_mochila = false;
    bool arrastrando = false;
    bool recogible = true;
    bool usado = false;
    bool activo = true;
    bool disponible = true;
    id_armario en_armario = id_armario::ninguno;
    id_mensaje mensaje_flotante = id_mensaje::ninguno;
    // Negative for a picture without frames.
    int frame = -1;
    int capa = 0;
    int modo_animacion = tipo_animacion::ninguna;
    float tiempo_frame = 0.f;
  };

  estado estado_inicial;
  sprite_plus* sprite;
  id_articulo id;
  tag_articulo tag;
  bool en_mochila = false;
  bool arrastrando = false;
  bool recogible = true;
  id_armario en_armario = id_armario::ninguno;
  id_mensaje mensaje_flotante = id_mensaje::ninguno;
  id_mensaje mensaje_recogida = id_mensaje::ninguno;
  // Its one-time action is done.
  bool usado = false;
  // The device is on or ready.
  bool activo = true;
  // It still accepts its use as a target, and its hover label shows.
  bool disponible = true;

 private:
  void print_mensaje();
};

namespace articulos {

// Where an item is when the world is built.
enum class inicio : std::uint8_t {
  mundo,     // standing in its view
  oculto,    // placed in its view but hidden until the prop that holds it opens
  armario,   // waiting in the interface layer for the cupboard's build to store it
  aparcado,  // off-screen in the interface layer, waiting to enter a backpack
  fuera,     // not in the scene
};

// Its layer then.
enum class capa : std::uint8_t {
  pie,       // its foot y
  sobre,     // one above the item `base`
  estante,   // one above the shelf that holds the birthday jar
  interfaz,  // CAPA_INTERFAZ
  ninguna,   // not in the scene
};

inline constexpr int CAPA_INTERFAZ = 10050;
inline constexpr int CAPA_ARRASTRE = 20000;
// Where an item waits out of sight.
inline constexpr punto_mundo APARCAMIENTO{-1000.f, -1000.f};

struct fila_articulo {
  id_articulo id;
  struct_textura* textura;
  tag_articulo tag;
  inicio donde;
  // Top-left corner in the world.
  punto_mundo posicion;
  float escala;
  capa en_capa;
  id_articulo base;
  id_mensaje flotante;
  id_mensaje recogida;
  // A prop: a click does not offer to pick it up.
  bool fijo;
  // Starts off / not ready.
  bool inactivo;
  // Seconds per frame, and whether the strip loops from the start.
  float tiempo_frame;
  bool en_bucle;
};

namespace detalle {
using A = id_articulo;
using M = id_mensaje;
using I = inicio;
using C = capa;
constexpr tag_articulo SIN = tag_articulo::ninguno;
constexpr tag_articulo CORDON = tag_articulo::cordon;
constexpr tag_articulo MONEDA = tag_articulo::moneda;
}  // namespace detalle

// Every item in the order it is built and put in the scene (which decides
// ties between equal layers).
// clang-format off
#define VROKZEM_ARTICULO(id, tex, tag, donde, x, y, esc, capa, base, flot, rec, fijo, inact, tf, bucle) \
  fila_articulo{detalle::A::id, &texturas::tex, detalle::tag, detalle::I::donde, {x, y}, esc,       \
                detalle::C::capa, detalle::A::base, detalle::M::flot, detalle::M::rec, fijo, inact, \
                tf, bucle}
inline constexpr fila_articulo TABLA[] = {
  VROKZEM_ARTICULO(reloj, reloj, SIN, mundo, 1737, 856, 1, pie, ninguno, ninguno, ninguno, true, false, 1.f, true),
  VROKZEM_ARTICULO(dvd, dvd, SIN, armario, -1000, -1000, 0.5f, interfaz, ninguno, msj_dvd, msj_dvd_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(pila, pila, SIN, armario, -1000, -1000, 0.5f, interfaz, ninguno, msj_bateria, msj_bateria_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(linterna_off, linterna_off, SIN, mundo, 89, 321, 0.5f, pie, ninguno, msj_linterna, msj_linterna_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(agua, agua, SIN, fuera, -1000, -1000, 1, ninguna, ninguno, msj_agua, msj_agua_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(pala, pala, SIN, mundo, 864, 322, 0.5f, pie, ninguno, msj_pala, msj_pala_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(moneda_1, moneda, MONEDA, oculto, 81, 148, 0.5f, pie, ninguno, msj_moneda, msj_moneda_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(moneda_2, moneda, MONEDA, oculto, 92, 145, 0.5f, pie, ninguno, msj_moneda, msj_moneda_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(espejo, espejo, SIN, oculto, 1511, 945, 0.5f, pie, ninguno, msj_espejo, msj_espejo_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(llave, llave, SIN, oculto, 75, 1152, 0.5f, pie, ninguno, msj_llave, msj_llave_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(destornillador, destornillador, SIN, mundo, 1491, 360, 0.5f, pie, ninguno, msj_destornillador, msj_destornillador_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(linterna_on, linterna_on, SIN, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_nombre_linterna_encendida, msj_linterna_ya_funciona, false, false, 0, false),
  VROKZEM_ARTICULO(pepsi, pepsi, SIN, mundo, 281, 446, 1, pie, ninguno, ninguno, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(tierra, tierra, SIN, mundo, 516, 677, 1, pie, ninguno, msj_mirar, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(piedra, piedra, SIN, mundo, 48, 1151, 1, pie, ninguno, msj_mover, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(rata_muerta, rata_muerta, SIN, fuera, -1000, -1000, 1, ninguna, ninguno, ninguno, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(llave_tuberia, llave_tuberia, SIN, mundo, 1186, 1086, 1, pie, ninguno, msj_mover, ninguno, true, false, 0.2f, false),
  VROKZEM_ARTICULO(llave_inglesa, llave_inglesa, SIN, mundo, 784, 91, 0.5f, pie, ninguno, msj_llave_inglesa, msj_llave_inglesa_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(matamoscas, matamoscas, SIN, mundo, 436, 308, 0.5f, pie, ninguno, msj_matamoscas, msj_matamoscas_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(lupa, lupa, SIN, mundo, 809, 293, 0.5f, pie, ninguno, msj_lupa, msj_lupa_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(abrelatas, abrelatas, SIN, mundo, 197, 292, 0.5f, pie, ninguno, msj_abrelatas, msj_abrelatas_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(veneno, veneno, SIN, mundo, 91, 292, 0.5f, pie, ninguno, msj_veneno, msj_veneno_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(lata_sardinas_abierta, lata_sardinas_abierta, SIN, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_nombre_lata_abierta, msj_lata_sardinas_abierta, false, false, 0, false),
  VROKZEM_ARTICULO(jaula_mando, jaula_mando, SIN, mundo, 1602, 506, 1, pie, ninguno, msj_abrir_jaula, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(mando_tv, mando_tv, SIN, oculto, 1620, 537, 0.5f, sobre, jaula_mando, msj_mando_tv, msj_mando_recogida, false, true, 0, false),
  VROKZEM_ARTICULO(cuerda, cuerda, SIN, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_nombre_cuerda, msj_cuerda_lista, false, false, 0, false),
  VROKZEM_ARTICULO(cordones_1, cordones, CORDON, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_cordones, msj_cordones_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(cordones_2, cordones, CORDON, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_cordones, msj_cordones_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(cordones_3, cordones, CORDON, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_cordones, msj_cordones_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(cordones_4, cordones, CORDON, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_cordones, msj_cordones_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(iman, iman, SIN, mundo, 144, 308, 0.5f, pie, ninguno, msj_iman, msj_iman_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(iman_cuerda, iman_cuerda, SIN, aparcado, -1000, -1000, 1, interfaz, ninguno, msj_nombre_iman_con_cuerda, msj_iman_cuerda, false, false, 0, false),
  VROKZEM_ARTICULO(ventana_izda, ventana_izda, SIN, mundo, 1350, 863, 1, pie, ninguno, msj_mirar, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(zapatilla_1, zapatilla_1, SIN, mundo, 1397, 940, 1, pie, ninguno, msj_cordones, ninguno, false, true, 0, false),
  VROKZEM_ARTICULO(zapatilla_2, zapatilla_2, SIN, mundo, 1400, 929, 1, pie, ninguno, msj_cordones, ninguno, false, true, 0, false),
  VROKZEM_ARTICULO(zapatilla_3, zapatilla_3, SIN, mundo, 1386, 933, 1, pie, ninguno, msj_cordones, ninguno, false, true, 0, false),
  VROKZEM_ARTICULO(zapatilla_4, zapatilla_4, SIN, mundo, 1376, 939, 1, pie, ninguno, msj_cordones, ninguno, false, true, 0, false),
  VROKZEM_ARTICULO(tubo_1, tubo_1, SIN, mundo, 412, 120, 0.5f, pie, ninguno, msj_tubo, msj_tubo_1_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(tubo_2, tubo_2, SIN, mundo, 489, 321, 0.5f, pie, ninguno, msj_tubo, msj_tubo_2_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(tubo_3, tubo_3, SIN, mundo, 732, 292, 0.5f, pie, ninguno, msj_tubo, msj_tubo_3_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(tubo_1_roto, tubo_1_roto, SIN, mundo, 864, 1012, 1, pie, ninguno, msj_tubo_roto, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(tubo_2_roto, tubo_2_roto, SIN, mundo, 913, 1035, 1, pie, ninguno, msj_tubo_roto, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(tubo_3_roto, tubo_3_roto, SIN, mundo, 818, 1029, 1, pie, ninguno, msj_tubo_roto, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(nevera, nevera, SIN, mundo, 221, 55, 1, pie, ninguno, msj_abrir, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(queso, queso, SIN, oculto, 244, 115, 0.5f, sobre, nevera, msj_queso, msj_queso_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(biberon, biberon, SIN, oculto, 231, 67, 0.5f, sobre, nevera, msj_biberon, msj_biberon_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(lata_sardinas, lata_sardinas, SIN, oculto, 243, 99, 0.5f, sobre, nevera, msj_lata_de_sardinas, msj_sardinas_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(queso_envenenado, queso_envenenado, SIN, fuera, -1000, -1000, 1, ninguna, ninguno, msj_nombre_queso_envenenado, msj_queso_envenenado, false, false, 0, false),
  VROKZEM_ARTICULO(botiquin, botiquin, SIN, mundo, 1477, 1081, 1, pie, ninguno, msj_abrir, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(laxante, laxante, SIN, oculto, 1488, 1121, 0.5f, sobre, botiquin, msj_laxante, msj_laxante_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(taquilla, taquilla, SIN, mundo, 1777, 1081, 1, pie, ninguno, msj_abrir, ninguno, true, true, 0, false),
  VROKZEM_ARTICULO(pilas_AAA, pilas_AAA, SIN, oculto, 1785, 1112, 0.5f, sobre, taquilla, msj_pilas, msj_pilas_recogida, false, false, 0, false),
  VROKZEM_ARTICULO(agua_laxante, agua_laxante, SIN, fuera, -1000, -1000, 1, ninguna, ninguno, msj_nombre_agua_con_laxante, msj_agua_y_laxante, false, false, 0, false),
  VROKZEM_ARTICULO(arcade, arcade, SIN, mundo, 1670, 1069, 1, pie, ninguno, msj_mirar, ninguno, true, true, 0, false),
  VROKZEM_ARTICULO(tv, tv, SIN, mundo, 1689, 540, 1, pie, ninguno, msj_mirar, ninguno, true, true, 0, false),
  VROKZEM_ARTICULO(bote_cumpleanos, bote_cumpleanos, SIN, mundo, 16, 112, 1, estante, ninguno, msj_abrir_bote, ninguno, true, false, 0, false),
  VROKZEM_ARTICULO(espejo_lavabo, espejo_lavabo, SIN, mundo, 1520, 883, 1, pie, ninguno, msj_romper, ninguno, true, false, 0, false),
};
#undef VROKZEM_ARTICULO
// clang-format on

// The shelf under the birthday jar: not an item, but built with them.
inline constexpr punto_mundo POSICION_MUEBLE_BOTE{7, 144};

extern registro_de<id_articulo, articulo> map_articulos;
// The shelf's sprite, once built.
extern sprite_plus* mueble_bote;

// Builds every item of the table and puts it in the scene.
void creo();
// Records / restores every item's state, in id order.
void guardo_estado_inicial();
void inicializo();

// The screwdriver still lies outside the window: in no backpack, not being
// dragged and not in the cupboard.
bool ventana_tiene_destornillador();

// ---------------------------------------------------------------------------
// Clicks on the items of the world.

// Where the active character walks to act on an item, and which way he faces.
struct acercamiento {
  id_vista vista;
  punto_mundo punto;
  vista_sprite cara;
};

// Where he stands to act on a prop.
inline constexpr punto_mundo junto_a_la_nevera{205, 140};
inline constexpr punto_mundo junto_al_bote{96, 151};
inline constexpr punto_mundo junto_al_botiquin{1460, 1144};
inline constexpr punto_mundo junto_al_espejo{1493, 945};
inline constexpr punto_mundo junto_a_la_taquilla{1763, 1143};
inline constexpr punto_mundo junto_a_la_piedra{104, 1168};
inline constexpr punto_mundo junto_a_la_jaula{1660, 556};

// The walks of the props' clicks and of the backpacks' rules.
inline constexpr acercamiento A_LA_VENTANA{
    id_vista::zapatillas, {1376, 940}, vista_sprite::izquierda};
inline constexpr acercamiento A_LA_LLAVE_DE_PASO{
    id_vista::llave_agua, {1165, 1138}, vista_sprite::derecha};
inline constexpr acercamiento A_LA_RECREATIVA{
    id_vista::taquillas, {1654, 1143}, vista_sprite::derecha};
inline constexpr acercamiento A_LA_TELE{id_vista::tv, {1672, 556}, vista_sprite::derecha};
inline constexpr acercamiento A_LA_MAQUINA_DE_AGUA{
    id_vista::visitas, {374, 545}, vista_sprite::izquierda};
inline constexpr acercamiento A_LA_PIEDRA{id_vista::salida, junto_a_la_piedra,
                                          vista_sprite::izquierda};
inline constexpr acercamiento A_LA_NEVERA{id_vista::cocina, junto_a_la_nevera,
                                          vista_sprite::derecha};
inline constexpr acercamiento AL_BOTIQUIN{id_vista::wc, junto_al_botiquin, vista_sprite::derecha};
inline constexpr acercamiento AL_BOTE{id_vista::cocina, junto_al_bote, vista_sprite::izquierda};
inline constexpr acercamiento A_LA_TAQUILLA{id_vista::taquillas, junto_a_la_taquilla,
                                            vista_sprite::derecha};
inline constexpr acercamiento AL_ESPEJO{id_vista::zapatillas, junto_al_espejo,
                                        vista_sprite::derecha};
inline constexpr acercamiento A_LA_JAULA{id_vista::tv, junto_a_la_jaula, vista_sprite::izquierda};

// Items picked up from a place of their own, and where that is; the others
// are picked up where he stands.
struct recogida {
  id_articulo id;
  acercamiento donde;
};
inline constexpr recogida RECOGIDAS[] = {
    {id_articulo::llave, A_LA_PIEDRA},
    {id_articulo::agua, A_LA_MAQUINA_DE_AGUA},
    {id_articulo::linterna_off, {id_vista::vista_6, {109, 342}, vista_sprite::izquierda}},
    {id_articulo::pala, {id_vista::zona_oscura_5, {884, 342}, vista_sprite::izquierda}},
    {id_articulo::queso, A_LA_NEVERA},
    {id_articulo::biberon, A_LA_NEVERA},
    {id_articulo::lata_sardinas, A_LA_NEVERA},
    {id_articulo::veneno, {id_vista::vista_6, {77, 341}, vista_sprite::derecha}},
    {id_articulo::llave_inglesa, {id_vista::zona_oscura_3, {804, 140}, vista_sprite::izquierda}},
    {id_articulo::matamoscas, {id_vista::zona_oscura_4, {456, 342}, vista_sprite::izquierda}},
    {id_articulo::lupa, {id_vista::zona_oscura_5, {829, 341}, vista_sprite::izquierda}},
    {id_articulo::abrelatas, {id_vista::vista_6, {217, 341}, vista_sprite::izquierda}},
    {id_articulo::mando_tv, A_LA_JAULA},
    {id_articulo::pilas_AAA, A_LA_TAQUILLA},
    {id_articulo::iman, {id_vista::vista_6, {164, 342}, vista_sprite::izquierda}},
    {id_articulo::espejo, AL_ESPEJO},
    {id_articulo::tubo_1, {id_vista::zona_oscura_2, {432, 140}, vista_sprite::izquierda}},
    {id_articulo::tubo_2, {id_vista::zona_oscura_4, {509, 342}, vista_sprite::izquierda}},
    {id_articulo::tubo_3, {id_vista::zona_oscura_5, {752, 341}, vista_sprite::izquierda}},
    {id_articulo::laxante, AL_BOTIQUIN},
    {id_articulo::moneda_1, AL_BOTE},
    {id_articulo::moneda_2, AL_BOTE},
};

// What a click on an item does.
enum class accion_clic : std::uint8_t {
  ninguna,        // not this item's click: the next item in id order may take it
  mensaje,        // stops the walk and shows the message
  rechazo,        // stops the walk and refuses with the message
  muevo_piedra,   // walks to the stone and moves it
  abro_mueble,    // walks to the fridge or the cabinet and opens it
  llave_tuberia,  // walks to the valve, which only the wrench turns
  ventana,        // walks to the window while the screwdriver lies outside
  zapatilla,      // walks to the shoe and takes its lace
  bote,           // walks to the jar and takes its lid off
  taquilla,       // walks to the locker and opens it once its guard is gone
  espejo,         // walks to the washbasin mirror and breaks it
  jaula,          // walks to the cage and opens it
  recojo,         // offers to pick the item up
};
struct clic_articulo {
  accion_clic accion = accion_clic::ninguna;
  id_mensaje mensaje = id_mensaje::ninguno;
};

// The decision for a click on item a by the active character, while an item
// is dragged or not.
clic_articulo decido_clic(articulo const& a, id_jugador activo, bool disfrazado, bool arrastrando);

// The click of this frame, on the first item under the pointer (in id order)
// that takes it; nothing unless CLIC_IZDO is set.
void check_clic_articulos();

// Where the active character picks up an item from, if he walks to it first.
std::optional<acercamiento> acercamiento_para_recoger(id_articulo id);
// Where he takes a shoe's lace from, by the shoe's bounding box.
acercamiento acercamiento_a_zapatilla(id_articulo zapatilla, sf::FloatRect caja);

// The active character walks to the item, reads its description and, asked
// whether to take it, takes it into his backpack (from the shoe given, for a
// lace). True when it went in.
bool recojo(id_articulo id, articulo const* zapatilla);
// Opens, moves or breaks a prop once and shows what it hid; false when it was
// done already (or the prop hides nothing). The guarded locker refuses with 63
// and stays shut (true).
bool abro(id_articulo id);
// The items a piece of furniture holds that still lie in it.
std::vector<articulo*> contenido_del_mueble(id_articulo id);

// A click on the valve: only the wrench turns it. Takes the click (true).
bool uso_llave_tuberia();
// The disguised rescuer turns the valve with the wrench, cutting or restoring
// the water; true when the turn completed.
bool muevo_llave_tuberia();

// The walks that the rules of the backpacks use; false when he did not arrive.
bool acerco_a_la_ventana();
bool acerco_a_la_recreativa();
bool acerco_a_la_tele();
bool acerco_a_la_maquina_de_agua();

}  // namespace articulos

// The earth thrown out of the dug heap: crumbs that fly from the shovel and
// lie around the heap once it is dug, drawn only in the tunnel's view.
class tierra_esparcida : public dibujable {
 public:
  // Throws when the crumbs' picture cannot be made.
  explicit tierra_esparcida(articulo const& tierra);
  void dibuja() override;
  void run() override {}

  articulo const* tierra;
  sf::Texture textura;
  // Seconds into the throw (three strokes), while digging.
  float progreso = 0.f;
  // Where the crumbs fly from.
  sf::Vector2f origen;
};

namespace articulos {

// One band of crumbs: its offset from the heap's corner, its width (negative:
// mirrored) and height.
struct banda_restos {
  int x, y, w, h;
};
inline constexpr punto_mundo POSICION_TIERRA{516, 677};
// clang-format off
inline constexpr banda_restos RESTOS[] = {
    {-31, 56, 27, 5}, {-18, 53, -46, 9}, {4, 51, 53, 12},  {32, 54, -42, 9},  {52, 50, -62, 13},
    {88, 52, 47, 10}, {116, 55, -34, 7}, {137, 57, 22, 4}, {-23, 60, -18, 3}, {-8, 58, 31, 7},
    {13, 57, -38, 8}, {36, 61, 23, 5},   {58, 57, 42, 8},  {86, 59, -35, 7},  {111, 58, -31, 5},
    {133, 60, 16, 4}, {-43, 58, 6, 2},   {-36, 61, -9, 3}, {-17, 64, 5, 2},   {2, 64, -8, 2},
    {29, 65, 6, 1},   {54, 64, -7, 2},   {78, 64, 12, 2},  {106, 65, -5, 1},  {127, 64, 8, 2},
    {150, 61, -10, 2}, {162, 58, 5, 2},  {170, 61, 2, 1},
};
// clang-format on

// The crumbs' picture: band r in rows 16r.., seeded so it is the same every run.
sf::Image imagen_restos();

// Where band i of the crumbs is drawn and how big, a seconds into the throw
// (3 or more: all at rest); nothing while it has not left the shovel.
struct miga {
  sf::Vector2f posicion;
  sf::Vector2f escala;
};
std::optional<miga> miga_de(int i, float a, sf::Vector2f origen);

// The crumbs of the dug heap, built with the items.
extern tierra_esparcida* restos_tierra;

}  // namespace articulos

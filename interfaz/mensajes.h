#pragma once
// Every text the player reads is a pre-drawn image: item names, verb labels,
// refusals, questions, comments, jokes, photos, the mission report and the
// epilogue. Each image is one `mensaje`, named by an `id_mensaje` whose
// enumerator is also the key of its texture, and shown through the calls
// below: modally (waiting for a key or click), as a refusal (the error sound
// first), as the floating hint that follows the pointer, or as a yes/no
// question.
//
// The table, the sizes of the two animated sheets and the placement rules are
// plain data and functions: the placeholder generator includes this header to
// draw the images, without linking anything that holds a texture.
#include <SFML/Graphics.hpp>

#include <cstddef>
#include <iterator>
#include <map>
#include <optional>

#include "motor/escena.h"
#include "motor/registro.h"

class imagen_diferida;
class sprite_plus;
struct struct_textura;

// The messages: value and name. The name is the enumerator and the key of
// the texture the message shows. 23 and 31 are unused.
// clang-format off
#define VROKZEM_MENSAJES(M) \
  M(1, msj_hablar) \
  M(2, msj_pilas) \
  M(3, msj_veneno) \
  M(4, msj_abrelatas) \
  M(5, msj_bateria) \
  M(6, msj_llave_inglesa) \
  M(7, msj_matamoscas) \
  M(8, msj_lata_de_sardinas) \
  M(9, msj_llave) \
  M(10, msj_abrir_bote) \
  M(11, msj_romper) \
  M(12, msj_abrir) \
  M(13, msj_cerrar) \
  M(14, msj_dar) \
  M(15, msj_poner_traje) \
  M(16, msj_quitar_traje) \
  M(17, msj_puerta_cerrada) \
  M(18, msj_agua) \
  M(19, msj_linterna) \
  M(20, msj_muy_oscuro) \
  M(21, msj_mochila_llena) \
  M(22, msj_pala) \
  M(24, msj_atornillada) \
  M(25, msj_mover) \
  M(26, msj_destornillador) \
  M(27, msj_queso) \
  M(28, msj_girar_llave) \
  M(29, msj_solo_bastolfo_llave_agua) \
  M(30, msj_falta_disfraz_llave_agua) \
  M(32, msj_sin_luz_ni_linterna) \
  M(33, msj_cod_maestro) \
  M(34, msj_numero_biberon) \
  M(35, msj_biberon_recogida) \
  M(36, msj_llave_recogida) \
  M(37, msj_biberon) \
  M(38, msj_mando_tv) \
  M(39, msj_mando_muerto) \
  M(40, msj_mando_funciona) \
  M(41, msj_faltan_cordones) \
  M(42, msj_cuerda_lista) \
  M(43, msj_mirar) \
  M(44, msj_cordones) \
  M(45, msj_agua_no_cortado) \
  M(46, msj_dame_dvd) \
  M(47, msj_laxante) \
  M(48, msj_tv_apagada) \
  M(49, msj_insert_coin) \
  M(50, msj_moneda) \
  M(51, msj_espejo) \
  M(52, msj_necesito_espejo) \
  M(53, msj_lupa) \
  M(54, msj_vigilante_en_puerta) \
  M(55, msj_water_roto) \
  M(56, msj_vigilante_sediento) \
  M(57, msj_tuberias_reparadas) \
  M(58, msj_abre_agua) \
  M(59, msj_tubo_roto) \
  M(60, msj_tubo) \
  M(61, msj_escalera_bloqueada) \
  M(62, msj_tv_no_va) \
  M(63, msj_taquilla_vigilada) \
  M(64, msj_vigilante_sin_moneda) \
  M(65, msj_gato_hambriento) \
  M(66, msj_abre_fuera) \
  M(67, msj_acceso_restringido) \
  M(68, msj_dvd) \
  M(69, msj_agua_y_laxante) \
  M(70, msj_queso_envenenado) \
  M(71, msj_eso_no_funciona) \
  M(72, msj_verja) \
  M(73, msj_retiro_tierra) \
  M(74, msj_agua_sin_laxante) \
  M(75, msj_trucos_ctrl_activados) \
  M(76, msj_partida_guardada) \
  M(77, msj_partida_cargada) \
  M(78, msj_linterna_sin_bateria) \
  M(79, msj_linterna_ya_funciona) \
  M(80, msj_armario_lleno) \
  M(81, msj_agua_abierta) \
  M(82, msj_agua_cortada) \
  M(83, msj_iman) \
  M(84, msj_error_guarda_partida) \
  M(85, msj_error_carga_partida) \
  M(86, msj_armario_unico) \
  M(87, msj_confirmar_guardado) \
  M(88, msj_confirmar_recogida) \
  M(89, msj_pregunta_desengrasar) \
  M(90, msj_chiste_doc) \
  M(91, informe_fin_mision) \
  M(92, final_vida_cotidiana) \
  M(93, msj_guardar_al_salir) \
  M(94, msj_continuar_partida) \
  M(95, msj_iman_cuerda) \
  M(96, msj_comentario_altavoces) \
  M(97, msj_comentario_zapatillas) \
  M(98, msj_comentario_cuadro_retrete) \
  M(99, msj_comentario_esqueletos) \
  M(100, msj_comentario_piedras_salida) \
  M(101, msj_comentario_cuadro_beicon) \
  M(102, msj_comentario_maquinaria_llave_agua) \
  M(103, msj_comentario_plantas_maquina_agua) \
  M(104, msj_comentario_cartel_visitas) \
  M(105, msj_comentario_pintada_wc) \
  M(106, msj_comentario_pc_amstrad) \
  M(107, msj_comentario_impresora_amstrad) \
  M(108, msj_comentario_piel_oso) \
  M(109, msj_comentario_poster_playboy) \
  M(110, msj_comentario_diagrama_flujo) \
  M(111, msj_comentario_nota_receta) \
  M(112, msj_comentario_nota_clave) \
  M(113, msj_comentario_nota_horas_extras) \
  M(114, msj_comentario_cuadro_resplandor) \
  M(115, msj_comentario_craneos) \
  M(116, msj_comentario_dispensador_comedor) \
  M(117, msj_comentario_reloj_pc) \
  M(118, msj_comentario_cuadro_comedor) \
  M(119, msj_comentario_calendario_tv) \
  M(120, msj_comentario_radio_tv) \
  M(121, msj_comentario_cubo_rubik) \
  M(122, msj_comentario_nombre_nota) \
  M(123, msj_comentario_nombre_cubo_rubik) \
  M(124, msj_comentario_consola_nes) \
  M(125, msj_comentario_nombre_consola) \
  M(126, msj_comentario_ropa_sucia) \
  M(127, msj_comentario_nombre_ropa_sucia) \
  M(128, msj_comentario_bidon_corrosivo) \
  M(129, msj_comentario_nombre_bidon_corrosivo) \
  M(130, msj_comentario_botellas_vodka) \
  M(131, msj_comentario_nombre_botellas_vodka) \
  M(132, msj_comentario_medalla) \
  M(133, msj_comentario_nombre_medalla) \
  M(134, msj_comentario_libros_fontaneria) \
  M(135, msj_comentario_nombre_libros_fontaneria) \
  M(136, msj_comentario_juegos_nes) \
  M(137, msj_comentario_nombre_juegos_nes) \
  M(138, msj_comentario_telefono_movil) \
  M(139, msj_comentario_nombre_telefono_movil) \
  M(140, msj_comentario_papel_wc) \
  M(141, msj_comentario_nombre_papel_wc) \
  M(142, msj_comentario_caja_herramientas) \
  M(143, msj_comentario_disquetes_amstrad) \
  M(144, msj_comentario_nombre_disquetes_amstrad) \
  M(145, msj_comentario_nombre_caja_herramientas) \
  M(146, msj_comentario_bate_beisbol) \
  M(147, msj_comentario_nombre_bate_beisbol) \
  M(148, msj_comentario_secador) \
  M(149, msj_comentario_nombre_secador) \
  M(150, msj_comentario_manchas_cocina) \
  M(151, msj_comentario_pan_molde) \
  M(152, msj_comentario_nombre_pan_molde) \
  M(153, msj_comentario_olla) \
  M(154, msj_comentario_nombre_olla) \
  M(155, msj_comentario_tarro_nevera) \
  M(156, msj_comentario_nombre_tarro_nevera) \
  M(157, msj_comentario_vodka_nevera) \
  M(158, msj_comentario_nombre_vodka_nevera) \
  M(159, msj_comentario_botones_gotas) \
  M(160, msj_comentario_maquina_derecha_gotas) \
  M(161, msj_comentario_nota_loteria) \
  M(162, msj_comentario_maquina_escribir) \
  M(163, msj_comentario_liquido_verde) \
  M(164, msj_comentario_poster_sesos) \
  M(165, msj_gato_lata_cerrada) \
  M(166, msj_gato_lata_abierta) \
  M(167, msj_mando_al_vigilante) \
  M(168, msj_moneda_al_vigilante) \
  M(169, msj_laxante_al_vigilante) \
  M(170, foto_quimo) \
  M(171, msj_comentario_nombre_foto_polaroid) \
  M(172, msj_comentario_cartel_vigilante) \
  M(173, msj_lata_sardinas_abierta) \
  M(174, msj_comentario_cafetera_tv) \
  M(175, msj_comentario_certificado_prision_woke) \
  M(176, msj_comentario_certificado_lenguaje_inclusivo) \
  M(177, msj_comentario_certificado_prision_farmear) \
  M(178, foto_mirelvio_quilbo) \
  M(179, foto_quimo_woke) \
  M(180, foto_farmeando) \
  M(181, msj_codigo_incorrecto) \
  M(182, msj_dvd_recogida) \
  M(183, msj_bateria_recogida) \
  M(184, msj_moneda_recogida) \
  M(185, msj_sardinas_recogida) \
  M(186, msj_queso_recogida) \
  M(187, msj_pilas_recogida) \
  M(188, msj_mando_recogida) \
  M(189, msj_linterna_recogida) \
  M(190, msj_veneno_recogida) \
  M(191, msj_llave_inglesa_recogida) \
  M(192, msj_destornillador_recogida) \
  M(193, msj_matamoscas_recogida) \
  M(194, msj_lupa_recogida) \
  M(195, msj_abrelatas_recogida) \
  M(196, msj_iman_recogida) \
  M(197, msj_espejo_recogida) \
  M(198, msj_laxante_recogida) \
  M(199, msj_pala_recogida) \
  M(200, msj_tubo_1_recogida) \
  M(201, msj_tubo_2_recogida) \
  M(202, msj_tubo_3_recogida) \
  M(203, msj_cordones_recogida) \
  M(204, msj_agua_recogida) \
  M(205, msj_chiste_hannibal) \
  M(206, msj_chiste_diana_v) \
  M(207, msj_chiste_alf) \
  M(208, msj_chiste_larry) \
  M(209, msj_chiste_los_roper) \
  M(210, msj_chiste_manostijeras) \
  M(211, msj_chiste_naranjito) \
  M(212, msj_tubo_1_roto_comentario) \
  M(213, msj_tubo_2_roto_comentario) \
  M(214, msj_tubo_3_roto_comentario) \
  M(215, msj_tramo_reparado) \
  M(216, msj_comentario_papelera_comedor) \
  M(217, msj_comentario_carne_comedor) \
  M(218, msj_comentario_verduras_comedor) \
  M(219, msj_comentario_olla_comedor) \
  M(220, msj_comentario_parada_ovni_zem) \
  M(221, msj_comentario_nombre_pantalla_observacion) \
  M(222, msj_comentario_pincha) \
  M(223, msj_comentario_nombre_brazo) \
  M(224, msj_comentario_nombre_pierna) \
  M(225, msj_comentario_nombre_receta) \
  M(226, msj_comentario_nombre_clave) \
  M(227, msj_comentario_nombre_aviso_importante) \
  M(228, msj_aviso_cumple_quimo) \
  M(229, msj_abrir_jaula) \
  M(230, msj_turno_visitas) \
  M(231, msj_poner_pila) \
  M(232, msj_poner_pilas) \
  M(233, msj_examinar_biberon) \
  M(234, msj_abrir_lata) \
  M(235, msj_atar_cuerda_iman) \
  M(236, msj_anadir_laxante) \
  M(237, msj_envenenar_queso) \
  M(238, msj_reparar_tuberia) \
  M(239, msj_encender_tv) \
  M(240, msj_abrir_con_llave) \
  M(241, msj_abrir_el_agua) \
  M(242, msj_atar_cordones) \
  M(243, msj_bajar_escalera) \
  M(244, msj_bajar_iman) \
  M(245, msj_cavar) \
  M(246, msj_colocar_sardinas) \
  M(247, msj_cortar_el_agua) \
  M(248, msj_desatornillar_rejilla) \
  M(249, msj_echar_moneda) \
  M(250, msj_marcar_numero) \
  M(251, msj_hilo_musical) \
  M(252, msj_mirar_con_espejo) \
  M(253, msj_sacar_agua) \
  M(254, msj_subir_escalera) \
  M(255, msj_comentario_agujero_desarrollador) \
  M(256, msj_nombre_linterna_encendida) \
  M(257, msj_nombre_lata_abierta) \
  M(258, msj_nombre_cuerda) \
  M(259, msj_nombre_iman_con_cuerda) \
  M(260, msj_nombre_queso_envenenado) \
  M(261, msj_nombre_agua_con_laxante) \
  M(262, msj_nombre_mando_con_pilas) \
  M(263, msj_pozo_ocupado) \
  M(264, msj_vigilante_operacion_vater)
// clang-format on

enum class id_mensaje : int {
  ninguno = 0,
#define VROKZEM_ENUMERADOR(n, nombre) nombre = n,
  VROKZEM_MENSAJES(VROKZEM_ENUMERADOR)
#undef VROKZEM_ENUMERADOR
};

namespace mensajes {

struct fila_mensaje {
  id_mensaje id;
  const char* nombre;
};

inline constexpr fila_mensaje TABLA[] = {
#define VROKZEM_FILA(n, nombre) {id_mensaje::nombre, #nombre},
    VROKZEM_MENSAJES(VROKZEM_FILA)
#undef VROKZEM_FILA
};
inline constexpr std::size_t NUM_MENSAJES = std::size(TABLA);

// ---------------------------------------------------------------------------
// The two animated messages.

// The epilogue (92): a picture whose band from y 24 to 160 is two strips of
// gestures, each cycling through the 80 cells of its sheet at its own pace.
inline constexpr const char* HOJA_EPILOGO = "final_vida_cotidiana_gestos.png";
inline constexpr int EPILOGO_ANCHO = 1920;
inline constexpr int EPILOGO_ALTO = 1904;
inline constexpr int EPILOGO_CELDA_ANCHO = 320;
inline constexpr int EPILOGO_CELDA_ALTO = 136;
inline constexpr int EPILOGO_COLUMNAS = 6;
inline constexpr int EPILOGO_CUADROS = 80;
inline constexpr int EPILOGO_Y = 24;

struct tira_epilogo {
  int x0;          // left edge in the cell and in the picture
  int ancho;       // width of the strip
  int periodo_ms;  // milliseconds per frame
};
inline constexpr tira_epilogo TIRAS_EPILOGO[] = {{0, 213, 75}, {213, 107, 100}};

// The developer's hole (255): a typing figure drawn over the picture.
inline constexpr const char* HOJA_TECLEO = "agujero_desarrollador_tecleo.png";
inline constexpr int TECLEO_ANCHO = 525;
inline constexpr int TECLEO_ALTO = 246;
inline constexpr int TECLEO_CUADRO_ANCHO = 75;
inline constexpr int TECLEO_CUADRO_ALTO = 41;
inline constexpr int TECLEO_COLUMNAS = 7;
inline constexpr int TECLEO_FILAS = 6;
inline constexpr int TECLEO_X = 151;
inline constexpr int TECLEO_Y = 81;

// Source rectangle of a strip of the epilogue ms milliseconds after it started.
sf::IntRect cuadro_epilogo(tira_epilogo const& tira, long long ms);
// Top-left corner, in the typing sheet, of the frame shown us microseconds
// after the message was centred: still, 39 typing frames, then a pause that
// blinks between two frames, over a ten-second cycle.
sf::Vector2i cuadro_tecleo(long long us);

// ---------------------------------------------------------------------------
// Placement and drawing rules.

// The outlined copy of the rectangle r of an image: two pixels larger, every
// coloured pixel casting a black 3x3 block, the image itself on top at (1, 1).
// Transparent and pure black pixels cast nothing.
sf::Image imagen_con_contorno(sf::Image const& fuente, sf::IntRect r);

// Top-left corner of a floating hint of size tam under the pointer (both in
// the coordinates of a view with the given centre and size): 7 right and 8
// down from the pointer, kept 2 units inside the view; a hint larger than the
// view sticks to its left or top margin.
sf::Vector2f posicion_flotante(sf::Vector2f raton, sf::Vector2f tam, sf::Vector2f centro_vista,
                               sf::Vector2f tam_vista);

// The layers of a message shown modally (over its backdrop) and of a yes/no
// question (backdrop, question, buttons): above every figure of the world.
inline constexpr int CAPA_FONDO = 20099;
inline constexpr int CAPA_MENSAJE = 20100;
inline constexpr int CAPA_FONDO_PREGUNTA = 20301;
inline constexpr int CAPA_PREGUNTA = 20302;
inline constexpr int CAPA_BOTONES_PREGUNTA = 20303;

// The yes/no block centred on a view: the question above, the two buttons 8
// below it and 16 apart, both centred on the taller one. Top-left corners.
struct disposicion_si_no {
  sf::Vector2f mensaje;
  sf::Vector2f si;
  sf::Vector2f no;
};
disposicion_si_no dispongo_si_no(sf::Vector2f centro, sf::Vector2f tam_mensaje, sf::Vector2f tam_si,
                                 sf::Vector2f tam_no);

}  // namespace mensajes

// ---------------------------------------------------------------------------
// One message image. Drawn plainly in the interface view when shown modally,
// or in the world view with a black outline when floating.
class mensaje : public dibujable {
 public:
  explicit mensaje(struct_textura const& t);
  ~mensaje() override;
  mensaje(const mensaje&) = delete;
  mensaje& operator=(const mensaje&) = delete;

  void dibuja() override;
  void run() override;
  // The sprite's origin at the centre of the screen, (160, 100).
  virtual void set_centro();

  // The floating placement under the pointer, clamped into VISTA_JUEGO.
  void set_posicion_raton();
  // Builds the outlined copy the first time it is needed.
  void prepara_textura_flotante();
  void set_origen_0();
  void set_posicion(float x, float y);
  void set_es_visible(bool b);

  // The outlined copy, built on the first floating use and kept.
  std::optional<sf::Texture> textura_flotante;
  sprite_plus* sprite;
};

namespace mensajes {

// Every message by id, filled once by creo() and kept to the end.
extern registro_de<id_mensaje, mensaje> map_mensajes;
// The floating hint on screen, if any.
extern bool mensaje_flotando;
extern id_mensaje id_mensaje_flotante;

// Builds the whole table. Needs the texture catalogue loaded and the pack
// open (the two animated sheets are read here); throws when a sheet is
// missing or misshapen. Then sigo_las_pasadas().
void creo();
// The epilogue's sheet, kept for its first use and made while the mission's
// end report is up; none before creo().
imagen_diferida* hoja_del_epilogo();
// From now on the scene drops the floating hint after each of its run passes
// in which no drawable showed it again.
void sigo_las_pasadas();

// Modal message: blocks until a key or click.
void muestro(id_mensaje id);
// The standard reply to a refused action: the error sound, then the message.
void muestro_rechazo(id_mensaje id);
// Shows or moves the floating hint; asked for from a drawable's run() on every
// frame it should stay. 0 does nothing.
void muestro_mensaje_flotante(id_mensaje id);
// Removes the floating hint, if one is shown.
void elimino_mensaje_flotante();
// Takes that message out of the scene, leaving the hint's record as it is.
void elimino_mensaje_flotante(id_mensaje id);
// Yes/no question: 0 yes, 1 no, 2 no answer (window closed or exit requested).
int respuesta_si_no(id_mensaje id);
// Shows comentario until a key or click, then asks pregunta over it; the same
// answers. comentario 0 asks the question alone.
int confirmo_sobre_comentario(id_mensaje comentario, id_mensaje pregunta);

}  // namespace mensajes

// The "mensajes" placeholders: every message picture as a short Spanish text
// in pixel letters, light on transparent ground (a floating label gets its
// black outline from the game, and black letters would get none), with the
// sizes the game needs; and the two sheets of the animated messages, every
// frame numbered. Where a puzzle hides a number in a picture, the number comes
// from the constant the game checks.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/generador.h"
#include "herramientas/generador/letras.h"
#include "interfaz/mensajes.h"
#include "motor/texturas.h"
#include "mundo/comentarios.h"
#include "mundo/puertas.h"

namespace {

using namespace generador;

// How a message is shown, which decides its size.
enum class clase {
  // Gives an image cut to the text by etiqueta, on a single line whatever its length, so these
  // texts should stay short.
  etiqueta,  // one line near the pointer: a hover label or a use hint
  // Gives a framed picture of 320 by 172, with the text wrapped and enlarged when there is room.
  cuadro,    // a modal picture over the game area
  // Gives a framed picture 240 wide whose height grows with the number of lines.
  pregunta,  // above the yes/no buttons
  // Drawn like a cuadro but 200 high, so it covers the interface band as well.
  pantalla,  // the whole screen
};

// One row of the text table. The id joins it to mensajes::TABLA when the painters are registered:
// an id given twice, one without a text here, or a text whose id is not in that table is noted as
// a fault and stops the family when it runs.
struct texto_mensaje {
  id_mensaje id;
  // Two ids are drawn by painters of their own, whatever stands here; see pinta.
  clase tipo;
  // Has to be written with characters the font has, because texto_de throws on one without a glyph
  // instead of letting it be drawn as a box.
  const char* texto;  // {CLAVE}, {OVNI}, {TRUCOS} and {REUNION} stand for the numbers
};

// clang-format off
const texto_mensaje TEXTOS[] = {
    {id_mensaje::msj_hablar, clase::etiqueta, "Hablar"},
    {id_mensaje::msj_pilas, clase::etiqueta, "Pilas AAA"},
    {id_mensaje::msj_veneno, clase::etiqueta, "Veneno"},
    {id_mensaje::msj_abrelatas, clase::etiqueta, "Abrelatas"},
    {id_mensaje::msj_bateria, clase::etiqueta, "Batería"},
    {id_mensaje::msj_llave_inglesa, clase::etiqueta, "Llave inglesa"},
    {id_mensaje::msj_matamoscas, clase::etiqueta, "Matamoscas"},
    {id_mensaje::msj_lata_de_sardinas, clase::etiqueta, "Lata de sardinas"},
    {id_mensaje::msj_llave, clase::etiqueta, "Llave"},
    {id_mensaje::msj_abrir_bote, clase::etiqueta, "Abrir bote"},
    {id_mensaje::msj_romper, clase::etiqueta, "Romper"},
    {id_mensaje::msj_abrir, clase::etiqueta, "Abrir"},
    {id_mensaje::msj_cerrar, clase::etiqueta, "Cerrar"},
    {id_mensaje::msj_dar, clase::etiqueta, "Dar"},
    {id_mensaje::msj_poner_traje, clase::etiqueta, "Ponerse el traje"},
    {id_mensaje::msj_quitar_traje, clase::etiqueta, "Quitarse el traje"},
    {id_mensaje::msj_puerta_cerrada, clase::cuadro, "La puerta está cerrada con llave."},
    {id_mensaje::msj_agua, clase::etiqueta, "Agua"},
    {id_mensaje::msj_linterna, clase::etiqueta, "Linterna"},
    {id_mensaje::msj_muy_oscuro, clase::cuadro, "Está muy oscuro. No veo nada."},
    {id_mensaje::msj_mochila_llena, clase::cuadro, "La mochila está llena."},
    {id_mensaje::msj_pala, clase::etiqueta, "Pala"},
    {id_mensaje::msj_atornillada, clase::cuadro, "Está atornillada."},
    {id_mensaje::msj_mover, clase::etiqueta, "Mover"},
    {id_mensaje::msj_destornillador, clase::etiqueta, "Destornillador"},
    {id_mensaje::msj_queso, clase::etiqueta, "Queso"},
    {id_mensaje::msj_girar_llave, clase::cuadro, "Necesito una herramienta para girar la llave."},
    {id_mensaje::msj_solo_bastolfo_llave_agua, clase::cuadro, "Solo Bastolfo puede tocar la llave del agua."},
    {id_mensaje::msj_falta_disfraz_llave_agua, clase::cuadro, "Sin disfraz no puedo tocar la llave del agua."},
    {id_mensaje::msj_sin_luz_ni_linterna, clase::cuadro, "Sin luz y sin linterna."},
    {id_mensaje::msj_cod_maestro, clase::cuadro, "¡Código maestro correcto!"},
    {id_mensaje::msj_numero_biberon, clase::cuadro, "En el biberón se lee un número."},
    {id_mensaje::msj_biberon_recogida, clase::cuadro, "Un biberón. ¿Lo cojo?"},
    {id_mensaje::msj_llave_recogida, clase::cuadro, "Una llave bajo la piedra."},
    {id_mensaje::msj_biberon, clase::etiqueta, "Biberón"},
    {id_mensaje::msj_mando_tv, clase::etiqueta, "Mando de la tele"},
    {id_mensaje::msj_mando_muerto, clase::cuadro, "El mando no tiene pilas."},
    {id_mensaje::msj_mando_funciona, clase::cuadro, "¡El mando ya funciona!"},
    {id_mensaje::msj_faltan_cordones, clase::cuadro, "Faltan cordones para la cuerda."},
    {id_mensaje::msj_cuerda_lista, clase::cuadro, "¡La cuerda está lista!"},
    {id_mensaje::msj_mirar, clase::etiqueta, "Mirar"},
    {id_mensaje::msj_cordones, clase::etiqueta, "Cordones"},
    {id_mensaje::msj_agua_no_cortado, clase::cuadro, "Primero hay que cortar el agua."},
    {id_mensaje::msj_dame_dvd, clase::cuadro, "Vigilante: \"Dame un DVD.\""},
    {id_mensaje::msj_laxante, clase::etiqueta, "Laxante"},
    {id_mensaje::msj_tv_apagada, clase::cuadro, "La tele está apagada."},
    {id_mensaje::msj_insert_coin, clase::cuadro, "INSERT COIN"},
    {id_mensaje::msj_moneda, clase::etiqueta, "Moneda"},
    {id_mensaje::msj_espejo, clase::etiqueta, "Espejo"},
    {id_mensaje::msj_necesito_espejo, clase::cuadro, "Necesito un espejo para mirar fuera."},
    {id_mensaje::msj_lupa, clase::etiqueta, "Lupa"},
    {id_mensaje::msj_vigilante_en_puerta, clase::cuadro, "Hay un vigilante en la puerta."},
    {id_mensaje::msj_water_roto, clase::cuadro, "Váter fuera de servicio."},
    {id_mensaje::msj_vigilante_sediento, clase::cuadro, "Vigilante: \"¡Tengo sed!\""},
    {id_mensaje::msj_tuberias_reparadas, clase::cuadro, "¡Tuberías reparadas!"},
    {id_mensaje::msj_abre_agua, clase::cuadro, "No hay agua. Abre la llave de paso."},
    {id_mensaje::msj_tubo_roto, clase::etiqueta, "Tubería rota"},
    {id_mensaje::msj_tubo, clase::etiqueta, "Tubo"},
    {id_mensaje::msj_escalera_bloqueada, clase::cuadro, "La escalera está bloqueada."},
    {id_mensaje::msj_tv_no_va, clase::cuadro, "Vigilante: \"La tele no va.\""},
    {id_mensaje::msj_taquilla_vigilada, clase::cuadro, "La taquilla está vigilada."},
    {id_mensaje::msj_vigilante_sin_moneda, clase::cuadro, "Vigilante: \"No tengo moneda.\""},
    {id_mensaje::msj_gato_hambriento, clase::cuadro, "El gato tiene hambre."},
    {id_mensaje::msj_abre_fuera, clase::cuadro, "Se abre desde el otro lado."},
    {id_mensaje::msj_acceso_restringido, clase::cuadro, "Acceso restringido."},
    {id_mensaje::msj_dvd, clase::etiqueta, "DVD"},
    {id_mensaje::msj_agua_y_laxante, clase::cuadro, "Agua y laxante, inseparables."},
    {id_mensaje::msj_queso_envenenado, clase::cuadro, "Queso envenenado."},
    {id_mensaje::msj_eso_no_funciona, clase::cuadro, "Eso no funciona."},
    {id_mensaje::msj_verja, clase::cuadro, "Una verja."},
    {id_mensaje::msj_retiro_tierra, clase::cuadro, "Habrá que retirar esta tierra."},
    {id_mensaje::msj_agua_sin_laxante, clase::cuadro, "Agua sin laxante. No servirá."},
    {id_mensaje::msj_trucos_ctrl_activados, clase::cuadro, "Trucos con Ctrl activados."},
    {id_mensaje::msj_partida_guardada, clase::cuadro, "Partida guardada."},
    {id_mensaje::msj_partida_cargada, clase::cuadro, "Partida cargada."},
    {id_mensaje::msj_linterna_sin_bateria, clase::cuadro, "La linterna no tiene batería."},
    {id_mensaje::msj_linterna_ya_funciona, clase::cuadro, "¡La linterna ya funciona!"},
    {id_mensaje::msj_armario_lleno, clase::cuadro, "El armario está lleno."},
    {id_mensaje::msj_agua_abierta, clase::cuadro, "Agua abierta."},
    {id_mensaje::msj_agua_cortada, clase::cuadro, "Agua cortada."},
    {id_mensaje::msj_iman, clase::etiqueta, "Imán"},
    {id_mensaje::msj_error_guarda_partida, clase::cuadro, "Error al guardar la partida."},
    {id_mensaje::msj_error_carga_partida, clase::cuadro, "Error al cargar la partida."},
    {id_mensaje::msj_armario_unico, clase::cuadro, "Aviso: un único armario para todos."},
    {id_mensaje::msj_confirmar_guardado, clase::pregunta, "Ya hay una partida guardada. ¿Guardar encima?"},
    {id_mensaje::msj_confirmar_recogida, clase::pregunta, "¿Lo cojo?"},
    {id_mensaje::msj_pregunta_desengrasar, clase::pregunta, "¿Un chiste para desengrasar?"},
    {id_mensaje::msj_chiste_doc, clase::cuadro, "Chiste: el Doc y su PC 1512."},
    {id_mensaje::informe_fin_mision, clase::pantalla, "Informe de fin de misión."},
    {id_mensaje::final_vida_cotidiana, clase::cuadro, "Epílogo: la vida cotidiana."},
    {id_mensaje::msj_guardar_al_salir, clase::pregunta, "¿Guardar la partida antes de salir?"},
    {id_mensaje::msj_continuar_partida, clase::pregunta, "¿Continuar la partida guardada?"},
    {id_mensaje::msj_iman_cuerda, clase::cuadro, "Imán atado a la cuerda."},
    {id_mensaje::msj_comentario_altavoces, clase::cuadro, "Unos altavoces."},
    {id_mensaje::msj_comentario_zapatillas, clase::cuadro, "Unas zapatillas."},
    {id_mensaje::msj_comentario_cuadro_retrete, clase::cuadro, "Un cuadro junto al retrete."},
    {id_mensaje::msj_comentario_esqueletos, clase::cuadro, "Esqueletos."},
    {id_mensaje::msj_comentario_piedras_salida, clase::cuadro, "Piedras junto a la salida."},
    {id_mensaje::msj_comentario_cuadro_beicon, clase::cuadro, "Un cuadro de beicon."},
    {id_mensaje::msj_comentario_maquinaria_llave_agua, clase::cuadro, "La maquinaria de la llave del agua."},
    {id_mensaje::msj_comentario_plantas_maquina_agua, clase::cuadro, "Plantas junto a la máquina de agua."},
    {id_mensaje::msj_comentario_cartel_visitas, clase::cuadro, "Cartel de visitas."},
    {id_mensaje::msj_comentario_pintada_wc, clase::cuadro, "Una pintada en el váter."},
    {id_mensaje::msj_comentario_pc_amstrad, clase::cuadro, "Un PC Amstrad."},
    {id_mensaje::msj_comentario_impresora_amstrad, clase::cuadro, "Una impresora Amstrad."},
    {id_mensaje::msj_comentario_piel_oso, clase::cuadro, "Una piel de oso."},
    {id_mensaje::msj_comentario_poster_playboy, clase::cuadro, "Un diploma en la pared."},
    {id_mensaje::msj_comentario_diagrama_flujo, clase::cuadro, "Un diagrama de flujo."},
    {id_mensaje::msj_comentario_nota_receta, clase::cuadro, "Una nota con una receta."},
    {id_mensaje::msj_comentario_nota_clave, clase::cuadro, "Una nota a mano: \"La clave de la puerta es {CLAVE}.\""},
    {id_mensaje::msj_comentario_nota_horas_extras, clase::cuadro, "Circular sobre horas extras."},
    {id_mensaje::msj_comentario_cuadro_resplandor, clase::cuadro, "Un cuadro. Al pie: REDRUM."},
    {id_mensaje::msj_comentario_craneos, clase::cuadro, "Cráneos para reciclar."},
    {id_mensaje::msj_comentario_dispensador_comedor, clase::cuadro, "El dispensador del comedor."},
    {id_mensaje::msj_comentario_reloj_pc, clase::cuadro, "Un reloj."},
    {id_mensaje::msj_comentario_cuadro_comedor, clase::cuadro, "Un cuadro del comedor."},
    {id_mensaje::msj_comentario_calendario_tv, clase::cuadro, "Un calendario."},
    {id_mensaje::msj_comentario_radio_tv, clase::cuadro, "Una radio."},
    {id_mensaje::msj_comentario_cubo_rubik, clase::cuadro, "Un cubo de Rubik."},
    {id_mensaje::msj_comentario_nombre_nota, clase::etiqueta, "Nota"},
    {id_mensaje::msj_comentario_nombre_cubo_rubik, clase::etiqueta, "Cubo de Rubik"},
    {id_mensaje::msj_comentario_consola_nes, clase::cuadro, "Una consola NES."},
    {id_mensaje::msj_comentario_nombre_consola, clase::etiqueta, "Consola"},
    {id_mensaje::msj_comentario_ropa_sucia, clase::cuadro, "Ropa sucia."},
    {id_mensaje::msj_comentario_nombre_ropa_sucia, clase::etiqueta, "Ropa sucia"},
    {id_mensaje::msj_comentario_bidon_corrosivo, clase::cuadro, "Un bidón de líquido corrosivo."},
    {id_mensaje::msj_comentario_nombre_bidon_corrosivo, clase::etiqueta, "Bidón corrosivo"},
    {id_mensaje::msj_comentario_botellas_vodka, clase::cuadro, "Botellas de vodka."},
    {id_mensaje::msj_comentario_nombre_botellas_vodka, clase::etiqueta, "Botellas de vodka"},
    {id_mensaje::msj_comentario_medalla, clase::cuadro, "Una medalla."},
    {id_mensaje::msj_comentario_nombre_medalla, clase::etiqueta, "Medalla"},
    {id_mensaje::msj_comentario_libros_fontaneria, clase::cuadro, "Libros de fontanería."},
    {id_mensaje::msj_comentario_nombre_libros_fontaneria, clase::etiqueta, "Libros de fontanería"},
    {id_mensaje::msj_comentario_juegos_nes, clase::cuadro, "Juegos de NES."},
    {id_mensaje::msj_comentario_nombre_juegos_nes, clase::etiqueta, "Juegos de NES"},
    {id_mensaje::msj_comentario_telefono_movil, clase::cuadro, "Un teléfono móvil."},
    {id_mensaje::msj_comentario_nombre_telefono_movil, clase::etiqueta, "Teléfono móvil"},
    {id_mensaje::msj_comentario_papel_wc, clase::cuadro, "Papel de váter."},
    {id_mensaje::msj_comentario_nombre_papel_wc, clase::etiqueta, "Papel de váter"},
    {id_mensaje::msj_comentario_caja_herramientas, clase::cuadro, "Una caja de herramientas."},
    {id_mensaje::msj_comentario_disquetes_amstrad, clase::cuadro, "Disquetes de Amstrad."},
    {id_mensaje::msj_comentario_nombre_disquetes_amstrad, clase::etiqueta, "Disquetes"},
    {id_mensaje::msj_comentario_nombre_caja_herramientas, clase::etiqueta, "Caja de herramientas"},
    {id_mensaje::msj_comentario_bate_beisbol, clase::cuadro, "Un bate de béisbol."},
    {id_mensaje::msj_comentario_nombre_bate_beisbol, clase::etiqueta, "Bate de béisbol"},
    {id_mensaje::msj_comentario_secador, clase::cuadro, "Un secador."},
    {id_mensaje::msj_comentario_nombre_secador, clase::etiqueta, "Secador"},
    {id_mensaje::msj_comentario_manchas_cocina, clase::cuadro, "Manchas en la cocina."},
    {id_mensaje::msj_comentario_pan_molde, clase::cuadro, "Pan de molde."},
    {id_mensaje::msj_comentario_nombre_pan_molde, clase::etiqueta, "Pan de molde"},
    {id_mensaje::msj_comentario_olla, clase::cuadro, "Una olla."},
    {id_mensaje::msj_comentario_nombre_olla, clase::etiqueta, "Olla"},
    {id_mensaje::msj_comentario_tarro_nevera, clase::cuadro, "Un tarro en la nevera."},
    {id_mensaje::msj_comentario_nombre_tarro_nevera, clase::etiqueta, "Tarro"},
    {id_mensaje::msj_comentario_vodka_nevera, clase::cuadro, "Vodka en la nevera."},
    {id_mensaje::msj_comentario_nombre_vodka_nevera, clase::etiqueta, "Vodka"},
    {id_mensaje::msj_comentario_botones_gotas, clase::cuadro, "Unos botones."},
    {id_mensaje::msj_comentario_maquina_derecha_gotas, clase::cuadro, "Una máquina."},
    {id_mensaje::msj_comentario_nota_loteria, clase::cuadro, "Un billete de lotería."},
    {id_mensaje::msj_comentario_maquina_escribir, clase::cuadro, "Una máquina de escribir."},
    {id_mensaje::msj_comentario_liquido_verde, clase::cuadro, "Un líquido verde."},
    {id_mensaje::msj_comentario_poster_sesos, clase::cuadro, "Un póster de sesos."},
    {id_mensaje::msj_gato_lata_cerrada, clase::cuadro, "El gato no puede abrir la lata."},
    {id_mensaje::msj_gato_lata_abierta, clase::cuadro, "El gato huele las sardinas."},
    {id_mensaje::msj_mando_al_vigilante, clase::cuadro, "El vigilante no quiere el mando."},
    {id_mensaje::msj_moneda_al_vigilante, clase::cuadro, "El vigilante no quiere la moneda."},
    {id_mensaje::msj_laxante_al_vigilante, clase::cuadro, "No se tomará el laxante así."},
    {id_mensaje::foto_quimo, clase::cuadro, "Foto de Quimo."},
    {id_mensaje::msj_comentario_nombre_foto_polaroid, clase::etiqueta, "Foto polaroid"},
    {id_mensaje::msj_comentario_cartel_vigilante, clase::cuadro, "Cartel del vigilante."},
    {id_mensaje::msj_lata_sardinas_abierta, clase::cuadro, "Lata de sardinas abierta."},
    {id_mensaje::msj_comentario_cafetera_tv, clase::cuadro, "Una cafetera."},
    {id_mensaje::msj_comentario_certificado_prision_woke, clase::cuadro, "Certificado: prisión woke."},
    {id_mensaje::msj_comentario_certificado_lenguaje_inclusivo, clase::cuadro, "Certificado de lenguaje inclusivo."},
    {id_mensaje::msj_comentario_certificado_prision_farmear, clase::cuadro, "Certificado: prisión por farmear."},
    {id_mensaje::foto_mirelvio_quilbo, clase::cuadro, "Foto de Mirelvio y Quilbo."},
    {id_mensaje::foto_quimo_woke, clase::cuadro, "Foto de Quimo, woke."},
    {id_mensaje::foto_farmeando, clase::cuadro, "Foto: farmeando."},
    {id_mensaje::msj_codigo_incorrecto, clase::cuadro, "Código incorrecto."},
    {id_mensaje::msj_dvd_recogida, clase::cuadro, "Un DVD."},
    {id_mensaje::msj_bateria_recogida, clase::cuadro, "Una batería."},
    {id_mensaje::msj_moneda_recogida, clase::cuadro, "Una moneda."},
    {id_mensaje::msj_sardinas_recogida, clase::cuadro, "Una lata de sardinas."},
    {id_mensaje::msj_queso_recogida, clase::cuadro, "Un trozo de queso."},
    {id_mensaje::msj_pilas_recogida, clase::cuadro, "Unas pilas AAA."},
    {id_mensaje::msj_mando_recogida, clase::cuadro, "El mando de la tele."},
    {id_mensaje::msj_linterna_recogida, clase::cuadro, "Una linterna sin batería."},
    {id_mensaje::msj_veneno_recogida, clase::cuadro, "Un bote de veneno."},
    {id_mensaje::msj_llave_inglesa_recogida, clase::cuadro, "Una llave inglesa."},
    {id_mensaje::msj_destornillador_recogida, clase::cuadro, "Un destornillador."},
    {id_mensaje::msj_matamoscas_recogida, clase::cuadro, "Un matamoscas."},
    {id_mensaje::msj_lupa_recogida, clase::cuadro, "Una lupa."},
    {id_mensaje::msj_abrelatas_recogida, clase::cuadro, "Un abrelatas."},
    {id_mensaje::msj_iman_recogida, clase::cuadro, "Un imán."},
    {id_mensaje::msj_espejo_recogida, clase::cuadro, "Un espejo de mano."},
    {id_mensaje::msj_laxante_recogida, clase::cuadro, "Un laxante."},
    {id_mensaje::msj_pala_recogida, clase::cuadro, "Una pala."},
    {id_mensaje::msj_tubo_1_recogida, clase::cuadro, "Un tubo (1)."},
    {id_mensaje::msj_tubo_2_recogida, clase::cuadro, "Un tubo (2)."},
    {id_mensaje::msj_tubo_3_recogida, clase::cuadro, "Un tubo (3)."},
    {id_mensaje::msj_cordones_recogida, clase::cuadro, "Un cordón de zapatilla."},
    {id_mensaje::msj_agua_recogida, clase::cuadro, "Una botella de agua."},
    {id_mensaje::msj_chiste_hannibal, clase::cuadro, "Chiste: Hannibal y la gente culta."},
    {id_mensaje::msj_chiste_diana_v, clase::cuadro, "Chiste: Diana (V) y los ratones."},
    {id_mensaje::msj_chiste_alf, clase::cuadro, "Chiste: ALF y el menú infantil."},
    {id_mensaje::msj_chiste_larry, clase::cuadro, "Chiste: Larry, vis a vis."},
    {id_mensaje::msj_chiste_los_roper, clase::cuadro, "Chiste: Los Roper."},
    {id_mensaje::msj_chiste_manostijeras, clase::cuadro, "Chiste: Manostijeras."},
    {id_mensaje::msj_chiste_naranjito, clase::cuadro, "Chiste: Naranjito."},
    {id_mensaje::msj_tubo_1_roto_comentario, clase::cuadro, "Este tramo (1) está roto."},
    {id_mensaje::msj_tubo_2_roto_comentario, clase::cuadro, "Este tramo (2) está roto."},
    {id_mensaje::msj_tubo_3_roto_comentario, clase::cuadro, "Este tramo (3) está roto."},
    {id_mensaje::msj_tramo_reparado, clase::cuadro, "Tramo reparado."},
    {id_mensaje::msj_comentario_papelera_comedor, clase::cuadro, "La papelera del comedor."},
    {id_mensaje::msj_comentario_carne_comedor, clase::cuadro, "Carne del comedor."},
    {id_mensaje::msj_comentario_verduras_comedor, clase::cuadro, "Verduras del comedor."},
    {id_mensaje::msj_comentario_olla_comedor, clase::cuadro, "La olla del comedor."},
    {id_mensaje::msj_comentario_parada_ovni_zem, clase::cuadro, "Parada de ovnis de Zem. Para pedir uno, llame al {OVNI}."},
    {id_mensaje::msj_comentario_nombre_pantalla_observacion, clase::etiqueta, "Pantalla de observación"},
    {id_mensaje::msj_comentario_pincha, clase::etiqueta, "¡Pincha!"},
    {id_mensaje::msj_comentario_nombre_brazo, clase::etiqueta, "Brazo"},
    {id_mensaje::msj_comentario_nombre_pierna, clase::etiqueta, "Pierna"},
    {id_mensaje::msj_comentario_nombre_receta, clase::etiqueta, "Receta"},
    {id_mensaje::msj_comentario_nombre_clave, clase::etiqueta, "Clave"},
    {id_mensaje::msj_comentario_nombre_aviso_importante, clase::etiqueta, "Aviso importante"},
    {id_mensaje::msj_aviso_cumple_quimo, clase::cuadro, "Aviso: cumpleaños de Quimo. Para reuniros en la salida, llamad al {REUNION}."},
    {id_mensaje::msj_abrir_jaula, clase::etiqueta, "Abrir jaula"},
    {id_mensaje::msj_turno_visitas, clase::cuadro, "Turno de visitas."},
    {id_mensaje::msj_poner_pila, clase::etiqueta, "Poner pila"},
    {id_mensaje::msj_poner_pilas, clase::etiqueta, "Poner pilas"},
    {id_mensaje::msj_examinar_biberon, clase::etiqueta, "Examinar biberón"},
    {id_mensaje::msj_abrir_lata, clase::etiqueta, "Abrir lata"},
    {id_mensaje::msj_atar_cuerda_iman, clase::etiqueta, "Atar cuerda al imán"},
    {id_mensaje::msj_anadir_laxante, clase::etiqueta, "Añadir laxante"},
    {id_mensaje::msj_envenenar_queso, clase::etiqueta, "Envenenar queso"},
    {id_mensaje::msj_reparar_tuberia, clase::etiqueta, "Reparar tubería"},
    {id_mensaje::msj_encender_tv, clase::etiqueta, "Encender tele"},
    {id_mensaje::msj_abrir_con_llave, clase::etiqueta, "Abrir con llave"},
    {id_mensaje::msj_abrir_el_agua, clase::etiqueta, "Abrir el agua"},
    {id_mensaje::msj_atar_cordones, clase::etiqueta, "Atar cordones"},
    {id_mensaje::msj_bajar_escalera, clase::etiqueta, "Bajar escalera"},
    {id_mensaje::msj_bajar_iman, clase::etiqueta, "Bajar imán"},
    {id_mensaje::msj_cavar, clase::etiqueta, "Cavar"},
    {id_mensaje::msj_colocar_sardinas, clase::etiqueta, "Colocar sardinas"},
    {id_mensaje::msj_cortar_el_agua, clase::etiqueta, "Cortar el agua"},
    {id_mensaje::msj_desatornillar_rejilla, clase::etiqueta, "Desatornillar rejilla"},
    {id_mensaje::msj_echar_moneda, clase::etiqueta, "Echar moneda"},
    {id_mensaje::msj_marcar_numero, clase::etiqueta, "Marcar número"},
    {id_mensaje::msj_hilo_musical, clase::etiqueta, "Hilo musical"},
    {id_mensaje::msj_mirar_con_espejo, clase::etiqueta, "Mirar con el espejo"},
    {id_mensaje::msj_sacar_agua, clase::etiqueta, "Sacar agua"},
    {id_mensaje::msj_subir_escalera, clase::etiqueta, "Subir escalera"},
    {id_mensaje::msj_comentario_agujero_desarrollador, clase::cuadro, "El agujero del desarrollador. En la pared pone: trucos, {TRUCOS}."},
    {id_mensaje::msj_nombre_linterna_encendida, clase::etiqueta, "Linterna encendida"},
    {id_mensaje::msj_nombre_lata_abierta, clase::etiqueta, "Lata abierta"},
    {id_mensaje::msj_nombre_cuerda, clase::etiqueta, "Cuerda"},
    {id_mensaje::msj_nombre_iman_con_cuerda, clase::etiqueta, "Imán con cuerda"},
    {id_mensaje::msj_nombre_queso_envenenado, clase::etiqueta, "Queso envenenado"},
    {id_mensaje::msj_nombre_agua_con_laxante, clase::etiqueta, "Agua con laxante"},
    {id_mensaje::msj_nombre_mando_con_pilas, clase::etiqueta, "Mando con pilas"},
    {id_mensaje::msj_pozo_ocupado, clase::cuadro, "El pozo está ocupado."},
    {id_mensaje::msj_vigilante_operacion_vater, clase::cuadro, "Vigilante: \"Operación váter en curso.\""},
};
// clang-format on

// The other message-like images of the interface.
struct texto_suelto {
  // The catalogue key that registra looks up. A key not found there is recorded as a fault and its
  // image gets no painter from this table.
  const char* clave;
  const char* texto;
  // Multiplies the letters but not the border around them: "Pausa" is 25 columns wide at scale 1,
  // so at scale 2 its image is 50 + 4 wide and 22 + 2 high.
  int escala;
};
// These have no id_mensaje, so they are tied to their textures by key alone and do not pass
// through texto_de: no number is filled in and the font's coverage is not checked.
const texto_suelto SUELTOS[] = {
    {"msj_pausa", "Pausa", 2},           {"msj_musica_on", "Música: sí", 1},
    {"msj_musica_off", "Música: no", 1}, {"msj_tiempo_total", "Tiempo total", 1},
    {"msj_boton_mision", "Misión", 1},   {"msj_game_over", "Fin de la partida", 2},
    {"msj_es_broma", "¡Es broma!", 2},
};

constexpr int ANCHO_PANTALLA = 320;
// 28 rows more than the game area, the height left for the band under it.
constexpr int ALTO_PANTALLA = 200;
constexpr int ALTO_CUADRO = 172;  // the game area above the interface band
// Free pixels between a picture's edge and its text box: a 320 wide picture keeps 304 for text,
// and a 240 wide question 224.
constexpr int MARGEN = 8;

// Ink for the framed pictures, the epilogue's title and the frame numbers. Labels and questions
// have inks of their own.
const sf::Color TINTA = paleta(3, 3, 3);
const sf::Color TINTA_ETIQUETA = paleta(3, 3, 2);
const sf::Color TINTA_PREGUNTA = paleta(3, 3, 1);
// Painted under the text by lineas. Labels do not go through lineas, so they carry no shadow.
const sf::Color SOMBRA = paleta(0, 0, 1);
const sf::Color MARCO = paleta(2, 2, 3);
const sf::Color MARCO_PREGUNTA = paleta(3, 3, 0);

// Puts the number in place of each occurrence of the marker and returns the text unchanged when
// there is none. The marker must not be empty, as an empty one is found for ever; the search
// starts again from the beginning each time, which ends because the digits put in cannot form a
// marker.
std::string reemplaza(std::string s, std::string_view marca, int numero) {
  for (std::size_t p; (p = s.find(marca)) != std::string::npos;)
    s.replace(p, marca.size(), std::to_string(numero));
  return s;
}

// Builds the final text of a message. The numbers are read from the constants here, so changing a
// code or a telephone number changes the picture without touching the table.
std::string texto_de(const texto_mensaje& t) {
  std::string s = t.texto;
  s = reemplaza(s, "{CLAVE}", puertas::CODIGO_MAESTRO);
  s = reemplaza(s, "{OVNI}", comentarios::TELEFONO_OVNI);
  s = reemplaza(s, "{TRUCOS}", comentarios::TELEFONO_TRUCOS);
  s = reemplaza(s, "{REUNION}", comentarios::TELEFONO_REUNION);
  // Checked after the replacements, so the text tested is the one that will be drawn. The font has
  // no '{', which means that a misspelt marker left in a text is also stopped here, with the whole
  // text in the error.
  if (!letras::cubre(s)) throw std::logic_error("sin letra para el mensaje: " + s);
  return s;
}

// Gives the image its size and clears it to transparent, dropping what it held. The message
// painters call it first, through whichever layout they use; the two sheet painters do not, and
// draw on the image as they receive it.
void nuevo(sf::Image& img, int w, int h) {
  img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
}

// Lines centred in the box at the scale given, with a dark shadow.
void lineas(sf::Image& img, sf::IntRect caja, const std::vector<std::string>& v, sf::Color c,
            int escala) {
  // Whole height of the block, used to centre it. Two lines at scale 2 take 2 * 11 * 2 = 44, so in
  // a box 156 high they start 56 below its top. A block taller than the box starts above it, as
  // nothing here clips to the box.
  const int alto = static_cast<int>(v.size()) * letras::ALTO_LINEA * escala;
  int y = caja.top + (caja.height - alto) / 2;
  for (const std::string& l : v) {
    // Centres each line by its own width, so the left edges differ. ancho measures at scale 1,
    // hence the factor.
    const int x = caja.left + (caja.width - letras::ancho(l) * escala) / 2;
    // The shadow goes one font pixel right and down, and must be painted before the ink: in the
    // other order it would cover parts of the letters.
    letras::escribe(img, x + escala, y + escala, l, SOMBRA, escala);
    letras::escribe(img, x, y, l, c, escala);
    // No extra leading is needed, because the line box already holds the rows for accents and
    // descenders.
    y += letras::ALTO_LINEA * escala;
  }
}

// The text in the box, at scale 2 when it fits, else at scale 1.
void texto_en(sf::Image& img, sf::IntRect caja, const std::string& s, sf::Color c) {
  // Tries the large letters first and wraps again for the small ones, since the line breaks depend
  // on the scale.
  for (int e = 2; e >= 1; --e) {
    // parte measures at scale 1, so the box is divided by the scale instead: 304 columns become
    // 152 for letters of double size.
    const auto v = letras::parte(s, caja.width / e);
    // Height decides, as the wrapping has taken care of the width. In a box 156 high seven lines
    // at scale 2 take 154 and stay; an eighth would need 176 and sends the text to scale 1. There
    // it is drawn even if it does not fit, so the loop does not end without painting something.
    if (static_cast<int>(v.size()) * letras::ALTO_LINEA * e <= caja.height || e == 1)
      return lineas(img, caja, v, c, e);
  }
}

// One line sized to its text.
void etiqueta(sf::Image& img, const std::string& s, sf::Color c, int escala) {
  // Leaves two transparent columns at either side and one row above and below, which is why the
  // text starts at (2, 1). "Dar" measures 5 + 1 + 4 + 1 + 3 = 14, giving an image of 18 by 13 at
  // scale 1.
  nuevo(img, letras::ancho(s) * escala + 4, letras::ALTO_LINEA * escala + 2);
  letras::escribe(img, 2, 1, s, c, escala);
}

// Framed picture as wide as the screen; the height tells a message over the game area from a
// full-screen one. The text box is inset by MARGEN on the four sides, so 172 rows leave 156 for
// text.
void cuadro(sf::Image& img, const std::string& s, int alto) {
  nuevo(img, ANCHO_PANTALLA, alto);
  marco(img, 0, 0, ANCHO_PANTALLA, alto, MARCO);
  texto_en(img, sf::IntRect(MARGEN, MARGEN, ANCHO_PANTALLA - 2 * MARGEN, alto - 2 * MARGEN), s,
           TINTA);
}

void pregunta(sf::Image& img, const std::string& s) {
  constexpr int ANCHO = 240;
  // The text is wrapped before the image is created because the number of lines sets its height.
  const auto v = letras::parte(s, ANCHO - 2 * MARGEN);
  // One line gives 11 + 16 = 27 rows and two give 38. The letters stay at scale 1, which is what
  // this sum assumes.
  const int alto = static_cast<int>(v.size()) * letras::ALTO_LINEA + 2 * MARGEN;
  nuevo(img, ANCHO, alto);
  marco(img, 0, 0, ANCHO, alto, MARCO_PREGUNTA);
  // Takes the whole image as its box: the height already includes the margins, so centring leaves
  // MARGEN above and below the block.
  lineas(img, sf::IntRect(0, 0, ANCHO, alto), v, TINTA_PREGUNTA, 1);
}

// The epilogue's picture: its title above the band the gestures cover.
void epilogo(sf::Image& img, const std::string& s) {
  nuevo(img, ANCHO_PANTALLA, ALTO_PANTALLA);
  marco(img, 0, 0, ANCHO_PANTALLA, ALTO_PANTALLA, MARCO);
  // First row below the band of gestures. The title must stay above EPILOGO_Y and the closing word
  // below this row.
  const int fin_banda = mensajes::EPILOGO_Y + mensajes::EPILOGO_CELDA_ALTO;
  // The title goes in as a single line and is not wrapped, so a longer one would run off both
  // sides of the picture.
  lineas(img, sf::IntRect(0, 0, ANCHO_PANTALLA, mensajes::EPILOGO_Y), {s}, TINTA, 1);
  // Here the large scale is tried first, so the closing word can come out bigger than the title.
  // It is a literal that does not pass through texto_de.
  texto_en(img,
           sf::IntRect(MARGEN, fin_banda, ANCHO_PANTALLA - 2 * MARGEN, ALTO_PANTALLA - fin_banda),
           "Fin", TINTA);
}

// The developer's hole: the text above the desk where the typing frames go.
void agujero(sf::Image& img, const std::string& s) {
  nuevo(img, ANCHO_PANTALLA, ALTO_CUADRO);
  marco(img, 0, 0, ANCHO_PANTALLA, ALTO_CUADRO, MARCO);
  // Starts MARGEN below the top and is 2 * MARGEN shorter than TECLEO_Y, so it ends MARGEN above
  // the typing frames. A longer text drops to scale 1 before it would reach them.
  texto_en(
      img,
      sf::IntRect(MARGEN, MARGEN, ANCHO_PANTALLA - 2 * MARGEN, mensajes::TECLEO_Y - 2 * MARGEN), s,
      TINTA);
  // The desk top begins on the row just under the typing frames, so the figure drawn in them
  // appears to stand behind it.
  const int mesa = mensajes::TECLEO_Y + mensajes::TECLEO_CUADRO_ALTO;
  // Ten columns wider than a frame at each side and four rows thick; its position follows the
  // frames if their constants change.
  rectangulo(img, mensajes::TECLEO_X - 10, mesa, mensajes::TECLEO_CUADRO_ANCHO + 20, 4,
             paleta(2, 1, 0));
}

// Draws one message, first settling its text so that whatever the layout, the numbers are filled
// in and the letters checked.
void pinta(sf::Image& img, const texto_mensaje& t) {
  const std::string s = texto_de(t);
  // These two ids are marked as cuadro in the table, so they have to be caught before the switch;
  // otherwise they would get the plain framed picture, with text where the animation frames go.
  if (t.id == id_mensaje::final_vida_cotidiana) return epilogo(img, s);
  if (t.id == id_mensaje::msj_comentario_agujero_desarrollador) return agujero(img, s);
  // Each case returns and there is no default, so a new value of clase needs a case here, or its
  // image would be left as it arrived.
  switch (t.tipo) {
    case clase::etiqueta:
      return etiqueta(img, s, TINTA_ETIQUETA, 1);
    case clase::cuadro:
      return cuadro(img, s, ALTO_CUADRO);
    case clase::pregunta:
      return pregunta(img, s);
    case clase::pantalla:
      return cuadro(img, s, ALTO_PANTALLA);
  }
}

// A numbered frame: a figure at its step and the number in the corner.
void celda_numerada(sf::Image& img, sf::IntRect r, int numero, int paso, const figura& f) {
  // Positions are offset by the cell's corner because r is given in sheet coordinates.
  marco(img, r.left, r.top, r.width, r.height, paleta(1, 1, 2));
  // The figure takes three quarters of the height and is half as wide as it is tall. A cell 40
  // high gives a figure of 30 by 15, starting 9 rows down, which leaves one row free at the
  // bottom.
  const int alto = r.height * 3 / 4;
  persona(img,
          sf::IntRect(r.left + r.width / 2 - alto / 4, r.top + r.height - alto - 1, alto / 2, alto),
          f, pose::frente, paso);
  // Painted last so that the figure cannot cover the number, which is what lets a viewer tell
  // which frame is showing.
  letras::escribe(img, r.left + 2, r.top + 1, std::to_string(numero), TINTA);
}

void gestos(sf::Image& img, const encargo&) {
  using namespace mensajes;
  // Two figures with different colours and letters, so that a strip cut from the wrong place is
  // easy to notice.
  const figura a{paleta(3, 1, 2), "A"}, b{paleta(1, 2, 3), "B"};
  for (int k = 0; k < EPILOGO_CUADROS; ++k) {
    // Frames run left to right and then down: with 4 columns, for example, frame 6 would be in
    // column 2 of row 1. The game must read the sheet in the same order for the numbers to match.
    const int x = (k % EPILOGO_COLUMNAS) * EPILOGO_CELDA_ANCHO;
    const int y = (k / EPILOGO_COLUMNAS) * EPILOGO_CELDA_ALTO;
    // Each strip is the part of a cell that belongs to one figure; x0 counts from the cell's left
    // edge, so it is added to the cell's x. Pixels of the cell outside the two strips are not
    // painted here.
    const auto& ta = TIRAS_EPILOGO[0];
    const auto& tb = TIRAS_EPILOGO[1];
    // The frame index serves both as the number shown and as the step of the pose, and the two
    // strips of a cell share it.
    celda_numerada(img, {x + ta.x0, y, ta.ancho, EPILOGO_CELDA_ALTO}, k, k, a);
    celda_numerada(img, {x + tb.x0, y, tb.ancho, EPILOGO_CELDA_ALTO}, k, k, b);
  }
}

// Same layout by rows as gestos, with one figure filling the whole cell. The count is columns
// times rows, so no cell of the grid stays empty.
void tecleo(sf::Image& img, const encargo&) {
  using namespace mensajes;
  const figura f{paleta(1, 2, 1), "D"};
  for (int k = 0; k < TECLEO_COLUMNAS * TECLEO_FILAS; ++k) {
    const sf::IntRect r((k % TECLEO_COLUMNAS) * TECLEO_CUADRO_ANCHO,
                        (k / TECLEO_COLUMNAS) * TECLEO_CUADRO_ALTO, TECLEO_CUADRO_ANCHO,
                        TECLEO_CUADRO_ALTO);
    celda_numerada(img, r, k, k, f);
  }
}

// What went wrong while the painters were registered, told when the family runs.
std::vector<std::string>& faltas() {
  // Local to the function so that it is built on first use, which happens while the globals below
  // are being initialised. Faults are gathered instead of thrown there because an exception
  // leaving the initialiser of a global ends the program without reaching a handler.
  static std::vector<std::string> v;
  return v;
}

// Looks through the catalogue in order and returns the first entry with that key, compared as
// text. When there is none it records the key as a fault and returns null, so callers need only
// stop.
const texturas::entrada_textura* entrada_de(std::string_view clave) {
  for (const auto& e : texturas::CATALOGO)
    if (clave == e.clave) return &e;
  faltas().push_back(std::string(clave) + " no está en el catálogo");
  return nullptr;
}

// Ties a painter to an image by its catalogue key. An entry can be split into several pieces, and
// the same painter is set for the file of each one.
void registra(std::string_view clave, pintor p) {
  const texturas::entrada_textura* e = entrada_de(clave);
  // The fault is already on the list, so the rest of the images go on being registered.
  if (e == nullptr) return;
  for (const texturas::pieza& pz : texturas::piezas(*e)) pintor_de(pz.archivo, p);
}

// Every message of the table by its texture's files. The painting (114) is
// composed from two pictures of its own, drawn with the catalogue.
const bool registrados = [] {
  // Index by id, so that the loop over the game's table finds each text directly. emplace keeps
  // the first text of a repeated id and reports the second through its false result.
  std::map<id_mensaje, const texto_mensaje*> por_id;
  for (const texto_mensaje& t : TEXTOS)
    if (!por_id.emplace(t.id, &t).second) faltas().push_back("texto repetido para un mensaje");
  // Driven by the game's own table, which supplies the name used as catalogue key; the texts alone
  // do not hold it.
  for (const mensajes::fila_mensaje& f : mensajes::TABLA) {
    const auto it = por_id.find(f.id);
    if (it == por_id.end()) {
      // Notes the gap and goes on, so one message without a text does not leave those after it
      // without a painter.
      faltas().push_back(std::string("mensaje sin texto: ") + f.nombre);
      continue;
    }
    // The exceptions come after the lookup, so a message drawn elsewhere still needs its row in
    // TEXTOS. Without that row the check above and the count below would both report it.
    if (f.id == id_mensaje::msj_comentario_cuadro_resplandor) continue;
    // The two cheese pictures are the poisoning close-up's, drawn with it.
    if (f.id == id_mensaje::msj_queso_recogida || f.id == id_mensaje::msj_queso_envenenado)
      continue;
    // A pointer to an element of TEXTOS, which lasts as long as the program, so the painter can
    // hold it and use it later. The text is built when the painter runs, so an error thrown by
    // texto_de appears then and not while the globals are initialised.
    const texto_mensaje* t = it->second;
    registra(f.nombre, [t](sf::Image& img, const encargo&) { pinta(img, *t); });
  }
  // The loop finds messages without a text; this finds the opposite. Since por_id holds distinct
  // ids, one text for an id not in the table makes its size one more than NUM_MENSAJES.
  if (por_id.size() != mensajes::NUM_MENSAJES) faltas().push_back("textos fuera de la tabla");
  // The entry is captured by value, as s is just the loop's name for it; the copy holds pointers
  // to string literals, which stay valid.
  for (const texto_suelto& s : SUELTOS)
    registra(s.clave, [s](sf::Image& img, const encargo&) {
      etiqueta(img, s.texto, TINTA_ETIQUETA, s.escala);
    });
  // The value says nothing about success, which is read from faltas; the variable is there so that
  // the registration runs when the program starts.
  return true;
}();

// The size given is the whole sheet's, not a cell's. gestos places cells from the same group of
// constants, so the two must change together.
const imagen_suelta hoja_gestos(mensajes::HOJA_EPILOGO, mensajes::EPILOGO_ANCHO,
                                mensajes::EPILOGO_ALTO, gestos);
const imagen_suelta hoja_tecleo(mensajes::HOJA_TECLEO, mensajes::TECLEO_ANCHO,
                                mensajes::TECLEO_ALTO, tecleo);

// Reports the first fault and leaves the others on the list, so after correcting one the next run
// may show another. It reads the list when called, by which time the registration above has filled
// it. The path is not needed, but the signature asks for it.
void compruebo(const std::filesystem::path&) {
  if (!faltas().empty()) throw std::logic_error(faltas().front());
}

// Defined after the registration on purpose of order: globals of one source file are initialised
// from top to bottom, so the painters are set before the family is announced.
const registro familia("mensajes", compruebo);

}  // namespace

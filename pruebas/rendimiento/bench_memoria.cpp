// Peak resident memory over a whole game, against a program that holds what
// the game must hold at that peak and nothing more.
//
// The game: its own executable, `vrokzem`, the very file players run, played
// from the first screen to the end menu by the playthrough's player preloaded
// into it (jugador_precargado: the playthrough test's route, through the game's
// event source, with driven time, the window at its own scale), in a fresh
// process with a saves folder of its own. Its peak is at the epilogue, the
// largest picture of the game made while everything else is held. At the
// epilogue's first frame the player takes stock: the textures alive, which of
// the pictures made only when they show the game still holds (the epilogue's
// sheet; each close-up lets its sheet go when it ends), and the process's pages
// by kind. The player's own resident pages (its library's code and data) are
// taken off the game's peak; the little heap its route takes is said, not taken
// off.
//
// The bare side: the minimal program (minimo_memoria) with the same window,
// holding what the game holds at that frame, made the plainest way: every
// picture the game reads but the sheets it has let go of, decoded with the
// game's decoder into textures; the collision mask of each picture the
// catalogue loads as a record of its own; the sound device and its context,
// every sound effect's samples in an OpenAL buffer of its own with a source,
// the synthesised tones alike, and the music streaming; the flashlight's two
// shaders compiled and drawn with once. Its list comes from the game's own
// tables: the texture catalogue and the pictures named beside it, the sound
// table, the pack's shaders; a picture of the pack that no table names, or a
// name the pack lacks, stops the run. It too takes stock at its end.
//
// Each side runs once, in a fresh process: a peak, unlike a time, hardly
// moves from one run to the next. Then each side step by step, each step a
// fresh process: the minimal program stopped after each of its parts, and the
// game's start-up cut short at each of its steps (in this program's process,
// which holds the game's code too), the executable's play last. Last, what
// the game holds beyond the bare side, item by item, from what each side took
// stock of.
//
// Goal: the game's peak within 1.1 times the bare side's. The run fails only
// above 1.15, well above the noise of a peak (the free room the allocator
// keeps moves it by a little from one run to the next). The figures, with the
// date and machine they were taken on, are in this folder's README.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "juego/aplicacion.h"
#include "juego/enganches.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_sala_llena.h"
#include "pruebas/rendimiento/banco.h"
#include "pruebas/rendimiento/memoria_en_uso.h"

namespace {

namespace fs = std::filesystem;

constexpr banco::meta META{1.1, 1.15, "muy por encima del ruido de un pico"};
constexpr double MIB = 1024.0;

// ---------------------------------------------------------------------------
// The game's start-up, step by step.

struct paso {
  const char* nombre;
  const char* que;
};
constexpr paso PASOS[] = {
    {"proceso", "el código y las bibliotecas del juego, sin ventana"},
    {"ventana", "la ventana y los objetos gráficos"},
    {"paquete", "los bytes del paquete"},
    {"catalogo", "las texturas y máscaras del catálogo"},
    {"sonidos", "el dispositivo de sonido y sus búferes"},
    {"mundo", "el resto del mundo (y el paquete soltado)"},
    {"linterna", "los sombreadores de la linterna y un cuadro con ella"},
};

void un_cuadro() {
  WINDOW.clear();
  WINDOW.display();
}

// The child: the game's start-up up to step n (as aplicacion's constructor
// takes it), then one frame.
int arranca_hasta(std::size_t n) {
  preparo_proceso();
  if (n == 0) return 0;
  if (n >= 2) recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  if (n <= 2) {
    video::configuro();
    un_cuadro();
    return 0;
  }
  if (n <= 4) {
    if (n == 4) audio::decodifico_de_antemano();
    engancho_el_juego();
    shaders::cargo();
    video::configuro();
    raton::creo();
    texturas::cargo();
    if (n == 4) audio::cargo();
    un_cuadro();
    return 0;
  }
  aplicacion app;
  if (n >= 6) {
    prueba::lleno_la_sala_oscura();
    vistas::cambio_vista(id_vista::zona_oscura_2);
  }
  app.output();
  if (n >= 6 && !ACTIVO_SHADER_LINTERNA) throw std::runtime_error("La linterna no se encendió");
  return 0;
}

double pico(const std::vector<std::string>& programa,
            const std::vector<std::string>& entorno = {}) {
  const banco::resultado r = banco::ejecuta(programa, entorno);
  banco::exige(r, programa[0]);
  return static_cast<double>(r.pico_kib) / MIB;
}

// ---------------------------------------------------------------------------
// What each side holds at its peak, as it writes it.

std::vector<double> numeros(const banco::resultado& r, const std::string& prefijo,
                            std::size_t cuantos) {
  const std::vector<double> v = banco::numeros_tras(r.salida, prefijo + " ");
  if (v.size() != cuantos)
    throw std::runtime_error("Falta «" + prefijo + "» en lo que dijo:\n" + r.salida + r.errores);
  return v;
}

std::vector<std::string> palabras_tras(const std::string& salida, const std::string& prefijo) {
  std::istringstream lineas(salida);
  for (std::string l; std::getline(lineas, l);) {
    if (l.compare(0, prefijo.size(), prefijo) != 0) continue;
    std::istringstream in(l.substr(prefijo.size()));
    std::vector<std::string> v;
    for (std::string x; in >> x;) v.push_back(x);
    return v;
  }
  return {};
}

// In MiB.
struct en_su_pico {
  double residente = 0;
  std::map<std::string, double> archivos;  // each file mapped, with its changed pages
  double anonima = 0;                      // out of the files
  double compartida = 0;                   // the window's picture shared with the display
  double monton_en_uso = 0, monton_libre = 0;
  double texturas = 0;  // the textures' pixels
  int cuantas_texturas = 0;
};

// What a side wrote at its peak; the pages of the file `sin` (the player
// preloaded) left out.
en_su_pico en_su_pico_de(const banco::resultado& r, const std::string& sin = "") {
  const std::vector<double> m = numeros(r, banco::MEMORIA, 5);
  const std::vector<double> t = numeros(r, "texturas", 2);
  en_su_pico p;
  p.residente = m[0] / MIB;
  p.anonima = m[1] / MIB;
  p.compartida = m[2] / MIB;
  p.monton_en_uso = m[3] / MIB;
  p.monton_libre = m[4] / MIB;
  p.cuantas_texturas = static_cast<int>(t[0]);
  p.texturas = t[1] / MIB / MIB;
  std::istringstream lineas(r.salida);
  for (std::string l; std::getline(lineas, l);) {
    std::istringstream in(l);
    std::string que, ruta;
    double kib = 0;
    if (!(in >> que >> kib >> std::ws) || que != banco::ARCHIVO || !std::getline(in, ruta))
      continue;
    if (ruta == sin)
      p.residente -= kib / MIB;
    else
      p.archivos[ruta] += kib / MIB;
  }
  return p;
}

// ---------------------------------------------------------------------------
// The game over a whole game.

// What the player preloaded into the game tells of its run.
struct partida {
  double pico = 0;           // the process's peak less the player's own pages, MiB
  double pico_epilogo = 0;   // the process's peak at the epilogue's first frame, MiB
  double antes_de_main = 0;  // the process's resident memory as main starts, MiB
  double propio = 0;         // the player's own resident pages, MiB
  double monton_ruta = 0;    // the heap its route took, MiB
  double catalogo = 0;       // of the textures at the epilogue, the catalogue's, MiB of pixels
  double rehechas = 0;       // what its rebuilt sheets take beyond their files' pixels, MiB
  // Files of the pictures made only when they show: let go of at the
  // epilogue's first frame, or held.
  std::set<std::string> sueltas, hechas;
  en_su_pico memoria;  // at the epilogue's first frame
};

partida juega(const fs::path& datos) {
  const banco::resultado r =
      banco::ejecuta({VROKZEM_JUEGO}, {"APPDATA=" + datos.string(), "VROKZEM_RECORRIDO_ESCALA=3",
                                       std::string("LD_PRELOAD=") + VROKZEM_JUGADOR_PRECARGADO});
  banco::exige(r, "el juego con el jugador precargado");
  partida p;
  const std::vector<double> propio = numeros(r, "propio", 2);
  p.propio = propio[0] / MIB;
  p.monton_ruta = propio[1] / MIB;
  p.pico = static_cast<double>(r.pico_kib) / MIB - p.propio;
  p.pico_epilogo = numeros(r, "pico_epilogo", 1)[0] / MIB - p.propio;
  p.antes_de_main = numeros(r, "antes_de_main", 1)[0] / MIB - p.propio;
  const std::vector<double> catalogo = numeros(r, "catalogo", 2);
  p.catalogo = catalogo[0] / MIB / MIB;
  p.rehechas = catalogo[1] / MIB / MIB;
  for (const std::string& a : palabras_tras(r.salida, "sueltas")) p.sueltas.insert(a);
  for (const std::string& a : palabras_tras(r.salida, "hechas")) p.hechas.insert(a);
  p.memoria = en_su_pico_de(r, fs::canonical(VROKZEM_JUGADOR_PRECARGADO).string());
  return p;
}

// ---------------------------------------------------------------------------
// The bare side's list: what the game holds at the epilogue, from its tables.

// The catalogue keeps a collision mask of each picture it loads as a record of
// its own; the sheets it rebuilds or reads as they are have none.
bool con_mascara(const texturas::entrada_textura& e) {
  using texturas::carga;
  return e.clase != texturas::destino::hoja &&
         (e.tipo == carga::simple || e.tipo == carga::completa || e.tipo == carga::lateral ||
          e.tipo == carga::numeros);
}

const char* const LISTA = "lista.txt";

// Writes the list into `archivos` (where the pack's files were written out)
// and returns its path.
fs::path escribo_lista(const fs::path& archivos, const std::vector<std::string>& del_paquete,
                       const std::set<std::string>& sueltas) {
  std::vector<std::pair<std::string, std::string>> lineas;
  std::set<std::string> nombradas;
  auto imagen = [&](const std::string& que, const std::string& archivo) {
    nombradas.insert(archivo);
    if (sueltas.count(archivo) == 0) lineas.emplace_back(que, "texturas/" + archivo);
  };
  // The background first: the frame draws it.
  imagen("t", FONDO);
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    for (const texturas::pieza& p : texturas::piezas(e)) {
      if (!e.solo_mascara) imagen("t", p.archivo);
      if (con_mascara(e)) imagen("m", p.archivo);
    }
  imagen("t", mensajes::HOJA_TECLEO);
  imagen("t", mensajes::HOJA_EPILOGO);
  imagen("c", raton::IMAGEN_CURSOR);
  for (const audio::fila_sonido& f : audio::TABLA_SONIDOS)
    lineas.emplace_back(f.archivo == audio::ARCHIVO_MUSICA ? "musica" : "s",
                        std::string(audio::CARPETA_SONIDOS) + std::string(f.archivo));
  for (std::size_t k = 0; k < audio::TECLAS_TONO.size(); ++k)
    lineas.emplace_back("n", std::to_string(audio::MUESTRAS_TONO));
  lineas.emplace_back("n", std::to_string(audio::MUESTRAS_CLIC));

  std::set<std::string> en_el_paquete;
  const std::string texturas = "texturas/", sombreadores = "shaders/";
  for (const std::string& a : del_paquete) {
    if (a.compare(0, sombreadores.size(), sombreadores) == 0) lineas.emplace_back("f", a);
    if (a.compare(0, texturas.size(), texturas) != 0) continue;
    en_el_paquete.insert(a.substr(texturas.size()));
    if (nombradas.count(a.substr(texturas.size())) == 0)
      throw std::runtime_error("El paquete tiene una imagen que ninguna tabla del juego nombra: " +
                               a);
  }
  for (const std::string& a : nombradas)
    if (en_el_paquete.count(a) == 0)
      throw std::runtime_error("El juego lee una imagen que el paquete no tiene: " + a);

  const fs::path ruta = archivos / LISTA;
  std::ofstream o(ruta);
  for (const auto& [que, archivo] : lineas)
    if (que == "n")
      o << que << " " << archivo << "\n";
    else
      o << que << " " << (archivos / archivo).string() << "\n";
  if (!o) throw std::runtime_error("No se pudo escribir la lista del lado desnudo");
  return ruta;
}

// The bare side's parts, in the order it does them.
constexpr const char* PARTES[] = {
    "las imágenes a la vista en el epílogo",
    "sus máscaras de colisión",
    "el dispositivo de sonido, los efectos en sus búferes y la música sonando",
    "los dos sombreadores de la linterna y un cuadro con cada uno",
};

struct desnudo {
  double pico = 0;
  en_su_pico memoria;  // at its end
};

desnudo minimo(const fs::path& lista, int partes) {
  const banco::resultado r =
      banco::ejecuta({VROKZEM_MINIMO_MEMORIA, lista.string(), std::to_string(partes)});
  banco::exige(r, "minimo_memoria");
  return {static_cast<double>(r.pico_kib) / MIB, en_su_pico_de(r)};
}

// ---------------------------------------------------------------------------
// What the game holds beyond the bare side, item by item.

// What some files are to the game, where they make a difference.
constexpr std::pair<const char*, const char*> PAPELES[] = {
    {"vrokzem", "el código del juego"},
    {"libcrypto", "lo que descifra el paquete"},
};

std::string con_su_papel(const std::string& archivo) {
  for (const auto& [nombre, papel] : PAPELES)
    if (archivo.rfind(nombre, 0) == 0) return archivo + ", " + papel;
  return archivo;
}

// The pages of files: the total, and each file that makes a difference of
// 0.1 MiB or more.
std::string archivos_de_mas(const std::map<std::string, double>& juego,
                            const std::map<std::string, double>& lado) {
  std::map<std::string, double> d = juego;
  for (const auto& [ruta, m] : lado) d[ruta] -= m;
  std::vector<std::pair<double, std::string>> grandes;
  double total = 0, resto = 0;
  for (const auto& [ruta, m] : d) {
    total += m;
    if (m >= 0.1 || m <= -0.1)
      grandes.emplace_back(m, fs::path(ruta).filename().string());
    else
      resto += m;
  }
  std::sort(grandes.rbegin(), grandes.rend());
  std::ostringstream o;
  o << total << " (";
  for (const auto& [m, nombre] : grandes) o << con_su_papel(nombre) << ": " << m << "; ";
  o << "los demás: " << resto << ")";
  return o.str();
}

// The files the game keeps as they are in the pack, for the pictures it makes
// only when they show (the close-ups' sheets, the epilogue's): MiB.
double guardados_para_su_uso(const fs::path& archivos) {
  std::uintmax_t bytes = fs::file_size(archivos / "texturas" / mensajes::HOJA_EPILOGO);
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    if (e.al_usarse)
      for (const texturas::pieza& p : texturas::piezas(e))
        bytes += fs::file_size(archivos / "texturas" / p.archivo);
  return static_cast<double>(bytes) / MIB / MIB;
}

void nombro_lo_de_mas(const partida& juego, const en_su_pico& d, double guardados) {
  const en_su_pico& j = juego.memoria;
  const double texturas = j.texturas - d.texturas;
  const double en_uso = j.monton_en_uso - d.monton_en_uso;
  std::cout << "  Lo que el juego tiene de más (MiB; el juego en el primer cuadro del epílogo, el "
               "lado desnudo al final): "
            << j.residente - d.residente << "\n"
            << "    los archivos (el código y los datos del programa y de sus bibliotecas, con "
               "lo que cambiaron al cargarse): "
            << archivos_de_mas(j.archivos, d.archivos) << "\n"
            << "    la imagen de la ventana que comparte con la pantalla: "
            << j.compartida - d.compartida << "\n"
            << "    texturas (" << j.cuantas_texturas << " contra " << d.cuantas_texturas
            << "): " << texturas
            << "; de ello, lo que las hojas que el catálogo rehace (cada cuadro en una celda "
               "entera, de los cuadros recortados de sus archivos) ocupan más que sus archivos: "
            << juego.rehechas
            << "; el resto, las que hace de más de sus imágenes (tiras reflejadas, vistas "
               "repetidas) y las que pinta él (textos flotantes con su contorno, el telón, el "
               "cronómetro...): "
            << texturas - juego.rehechas << "\n"
            << "    el resto del montón en uso (los objetos del juego y de sus bibliotecas): "
            << en_uso - texturas
            << "; de ello, los archivos guardados de las hojas que hace al mostrarlas: "
            << guardados << "\n"
            << "    el resto de la memoria anónima (el sitio libre que guarda el asignador, "
               "las pilas, los mapas de los controladores): "
            << j.anonima - d.anonima - en_uso << " (el asignador dice "
            << j.monton_libre - d.monton_libre << " más de sitio libre, no todo residente)\n";
}

// Each side step by step, each step a fresh process.
void paso_a_paso(const fs::path& lista, const partida& juego, double pico_del_juego) {
  std::cout << "  Paso a paso (MiB de pico, cada paso en un proceso nuevo):\n";
  double antes = minimo(lista, 0).pico;
  std::cout << "    desnudo: la ventana sola " << antes << "\n";
  for (std::size_t k = 1; k <= std::size(PARTES); ++k) {
    const double ahora = minimo(lista, static_cast<int>(k)).pico;
    std::cout << "      + " << PARTES[k - 1] << ": +" << ahora - antes << " = " << ahora << "\n";
    antes = ahora;
  }
  antes = pico({banco::yo(), "--hasta", "0"});
  std::cout << "    juego: " << PASOS[0].que << ", en el proceso de este programa " << antes
            << " (el del ejecutable al empezar main: " << juego.antes_de_main << ")\n";
  for (std::size_t k = 1; k < std::size(PASOS); ++k) {
    const double ahora = pico({banco::yo(), "--hasta", std::to_string(k)});
    std::cout << "      + " << PASOS[k].que << ": +" << ahora - antes << " = " << ahora << "\n";
    antes = ahora;
  }
  std::cout << "      + lo que hace al jugar, en su ejecutable (la hoja del epílogo; los primeros "
               "planos, hechos y soltados): +"
            << pico_del_juego - antes << " = " << pico_del_juego << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 2 && std::string(argv[1]) == "--hasta") return arranca_hasta(std::stoul(argv[2]));
    banco::sostengo_pantalla();
    // The graphics driver keeps the shaders it compiles on disk: a side that
    // found there what the other compiled would not pay for the compiler the
    // other paid for. Every program started here compiles its own.
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const banco::carpeta_temporal archivos("bench_memoria_archivos"), datos("bench_memoria_datos");
    const std::vector<std::string> del_paquete =
        banco::extrae(VROKZEM_PAQUETE, archivos.ruta(), "");

    // One round: the bare side's list waits for what the game tells.
    partida juego;
    desnudo lado;
    const banco::comparacion c = banco::alterna(
        1,
        [&] {
          juego = juega(datos.ruta());
          return juego.pico;
        },
        [&] {
          lado = minimo(escribo_lista(archivos.ruta(), del_paquete, juego.sueltas),
                        static_cast<int>(std::size(PARTES)));
          return lado.pico;
        });
    const int codigo = banco::informa(
        "Pico de memoria residente: el ejecutable del juego en una partida entera (real)",
        "abre la misma ventana y guarda lo que el juego guarda en su pico, el epílogo: las "
        "imágenes a la vista (decodificadas con el decodificador del juego), sus máscaras de "
        "colisión, el dispositivo de sonido con los efectos en sus búferes y la música sonando, "
        "y los dos sombreadores compilados y dibujados una vez",
        "MiB", c, META);

    std::cout << "  El juego: su ejecutable, jugado por el jugador del recorrido precargado en él "
                 "(sus "
              << juego.propio << " MiB residentes, restados; los " << juego.monton_ruta
              << " MiB de montón de su ruta, no); su pico ya está en el primer cuadro del "
                 "epílogo: "
              << juego.pico_epilogo << "\n"
              << "  En ese cuadro guarda " << juego.memoria.cuantas_texturas << " texturas, "
              << juego.memoria.texturas << " MiB de píxeles (el catálogo " << juego.catalogo
              << "); de las imágenes que hace al mostrarlas, soltadas:";
    for (const std::string& a : juego.sueltas) std::cout << " " << a;
    std::cout << "; guardadas:";
    for (const std::string& a : juego.hechas) std::cout << " " << a;
    if (juego.hechas.empty()) std::cout << " ninguna";
    std::cout << ". El lado desnudo, " << lado.memoria.cuantas_texturas << " texturas, "
              << lado.memoria.texturas << " MiB\n";
    paso_a_paso(archivos.ruta() / LISTA, juego, c.mediana_real());
    nombro_lo_de_mas(juego, lado.memoria, guardados_para_su_uso(archivos.ruta()));
    return codigo;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

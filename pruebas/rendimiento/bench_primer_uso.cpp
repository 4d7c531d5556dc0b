// The frames at the first uses of what the game puts off past its start (the
// flashlight's shaders and its first frame, the close-ups of the knots, the
// batteries and the sardines, whose sheets are decoded ahead from the moment
// a drop can ask for them and uploaded at their first frame, the epilogue,
// whose sheet is decoded and uploaded beside the end report, and the door
// crossings, whose television effect captures the frame into a texture kept
// for the game and pays its first copy ahead), as a player meets them: the
// playthrough (the whole game played through input only, driven time, at the
// window's own scale) in a fresh process, which writes for each frame the real
// time it took the game, the CPU time the game's thread spent on it, the
// textures made in it and the CPU time the graphics driver spent making them,
// and the frame at which each first use happened (for a crossing, the
// television's click at its switch-on). For each use, the frame it first
// shows in and the one after; for a crossing, its frames from the switch-off
// to that click: the first crossing, the median of the later ones, and the
// later one with the most work. Rounds are whole games, two of them (each
// more costs the test command a minute and a half), each with the graphics
// driver's shader cache off, so that every game compiles what it draws as a
// game on a fresh machine does, whatever games ran before.
//
// What the player feels is the real time: each use's longest frame, in ms and
// in its game's ordinary frames (the median of its frames), the worse game's,
// against the goal. But the real time of a frame grows with the load of the
// machine, and a first use's work faster than the ordinary frame's: a limit
// on it, or on its ratio, fails on load. The run fails only on what a
// regression changes and load does not: the work of the frame, and the
// textures it makes. The work is the CPU time the game's thread spent in the
// frame, which holds the decoding, the game's own work and the graphics
// driver's compiles of a new way of drawing (they run on that thread), and
// not the waits for the rasterizer's threads or for the display; less the
// time the driver spent making textures and filling them, most of it the
// memory it takes and clears page by page, which the machine's load moves by
// half and more: the textures are counted instead. Its bare side is the
// ordinary frame's CPU time, in the same game; the work beyond it is held to
// a limit in the better game (a regression is in every game, a burst of the
// machine's load in one), and each use to the textures it needs: a close-up
// its sheet, the rest none.
// The still screens where the game pays ahead (the frame of the mission
// report in which the flashlight's shaders are compiled, the crossing's first
// copy made and a picture of each kind drawn; the end report's frames, which
// upload the epilogue's sheet) are printed, not held: a player does not see
// what a still screen's frame holds, and they grow with load most. The longest frames of each game
// are printed too, so that work moved away from a first use shows where it is
// paid.
//
// Each gated figure has a regression it fails on, planted by a local patch:
// the close-ups' sheets not decoded ahead (the drop decodes them: the knots'
// and the batteries' work; the sardines' smaller sheet stays within the
// limit, and the playthrough's own watch on the sheets fails on all three),
// the flashlight's shaders not compiled during the mission report (held to
// their place, before play's first door crossing: the playthrough loads a
// saved game with the flashlight on before its first dark room, and that
// load would make them, out of the flashlight's first frame), the crossing's
// capture into a texture of its own each time (the crossings make textures),
// its first copy not paid ahead (the first crossing compiles it: its work),
// and the pictures of each kind not drawn ahead (the crossing into the tower
// draws the first picture of its kind and compiles the driver's code for it:
// the work of the later crossing with the most). The runs that showed it, and those without, quiet
// and loaded, are in the benchmarks' README.
//
// Goal: no frame at a first use longer than 20 ms on a quiet machine.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaz/cortinas.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 2;
constexpr double OBJETIVO_MS = 20.0;
// The work beyond the ordinary frame's that fails the run, in the better game.
constexpr double LIMITE_TRABAJO_MS = 3.0;
// The same for the later crossing with the most work, the largest of some
// forty crossings' work and so of their noise (up to 2.4 ms with the machine
// loaded); the driver compiling a kind of picture there costs 19 ms.
constexpr double LIMITE_TRABAJO_DE_LA_MAYOR_MS = 6.0;
constexpr const char* MARGEN =
    "por encima de lo medido sin regresión, cargada o no, y por debajo de la menor "
    "regresión plantada";

// ---------------------------------------------------------------------------
// The games.

struct cuadro {
  double ms = 0, segundos = 0, cpu = 0;
  long long texturas = 0;
  std::int64_t bytes = 0, subidos = 0;  // made, filled
  double cpu_texturas = 0;              // of cpu, making and filling them
};

struct partida {
  std::vector<cuadro> cuadros;
  std::map<std::string, std::size_t> usos;
  std::vector<std::size_t> clics;              // the frames the television clicked in
  double corriente_ms = 0, corriente_cpu = 0;  // the median frame of play
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

partida juega(const banco::carpeta_temporal& carpeta, int ronda) {
  const std::string archivo = (carpeta.ruta() / ("cuadros_" + std::to_string(ronda))).string();
  const banco::resultado r =
      banco::ejecuta({VROKZEM_PRUEBAS, std::string("--gtest_filter=") + VROKZEM_RECORRIDO},
                     {"MESA_SHADER_CACHE_DISABLE=true", "VROKZEM_RECORRIDO_ESCALA=3",
                      "VROKZEM_RECORRIDO_CUADROS=" + archivo});
  banco::exige(r, "el recorrido");
  partida p;
  std::istringstream in(banco::lee_texto(archivo));
  for (std::string que; in >> que;) {
    if (que == "cuadro") {
      cuadro c;
      in >> c.ms >> c.segundos >> c.cpu >> c.texturas >> c.bytes >> c.subidos >> c.cpu_texturas;
      p.cuadros.push_back(c);
    } else if (que == "uso") {
      std::string nombre;
      std::size_t i = 0;
      in >> nombre >> i;
      p.usos.emplace(nombre, i);
    } else {
      std::size_t i = 0;
      in >> i;
      p.clics.push_back(i);
    }
  }
  if (p.cuadros.size() < 2) throw std::runtime_error("El recorrido no dejó sus cuadros");
  // The first frame holds the whole start-up: it is not one of play.
  std::vector<double> ms, cpu;
  for (std::size_t i = 1; i < p.cuadros.size(); ++i) {
    ms.push_back(p.cuadros[i].ms);
    cpu.push_back(p.cuadros[i].cpu);
  }
  p.corriente_ms = mediana(ms);
  p.corriente_cpu = mediana(cpu);
  return p;
}

// Frames from `desde` to `hasta`, both included: the longest in real time, the
// largest CPU time and work (CPU time less the making and filling of
// textures), and the textures made and filled, with the CPU time that took.
struct tramo {
  double ms = 0, cpu = 0, trabajo = 0;
  long long texturas = 0;
  std::int64_t bytes = 0, subidos = 0;
  double cpu_texturas = 0;
};

tramo en(const partida& p, std::size_t desde, std::size_t hasta) {
  tramo t;
  for (std::size_t i = desde; i <= hasta && i < p.cuadros.size(); ++i) {
    const cuadro& c = p.cuadros[i];
    t.ms = std::max(t.ms, c.ms);
    t.cpu = std::max(t.cpu, c.cpu);
    t.trabajo = std::max(t.trabajo, c.cpu - c.cpu_texturas);
    t.texturas += c.texturas;
    t.bytes += c.bytes;
    t.subidos += c.subidos;
    t.cpu_texturas += c.cpu_texturas;
  }
  return t;
}

std::size_t cuadro_de(const partida& p, const std::string& que) {
  const auto it = p.usos.find(que);
  if (it == p.usos.end()) throw std::runtime_error("El recorrido no llegó a " + que);
  return it->second;
}

// A first use: the frame it shows first and the one after.
tramo del_uso(const partida& p, const std::string& que) {
  const std::size_t i = cuadro_de(p, que);
  return en(p, i, i + 1);
}

// Crossing k: from the frame before its switch-off (the one in which the
// door was reached) to the one its switch-on clicked in.
tramo de_la_puerta(const partida& p, std::size_t k) {
  if (k >= p.clics.size()) throw std::runtime_error("El recorrido no cruzó tantas puertas");
  const std::size_t clic = p.clics[k];
  const double antes = transicion_tv::DURACION_APAGADO + transicion_tv::RETRASO_CLIC + 0.05;
  std::size_t desde = clic;
  while (desde > 0 && p.cuadros[desde - 1].segundos >= p.cuadros[clic].segundos - antes) --desde;
  return en(p, desde, clic);
}

tramo primera_puerta(const partida& p) {
  return de_la_puerta(p, 0);
}

// The later crossings: the median of each figure, and every texture they made.
tramo puertas_siguientes(const partida& p) {
  std::vector<double> ms, cpu, trabajo;
  tramo m;
  for (std::size_t k = 1; k < p.clics.size(); ++k) {
    const tramo t = de_la_puerta(p, k);
    ms.push_back(t.ms);
    cpu.push_back(t.cpu);
    trabajo.push_back(t.trabajo);
    m.texturas += t.texturas;
    m.bytes += t.bytes;
    m.subidos += t.subidos;
    m.cpu_texturas += t.cpu_texturas;
  }
  if (ms.empty()) throw std::runtime_error("El recorrido cruzó una sola puerta");
  m.ms = mediana(ms);
  m.cpu = mediana(cpu);
  m.trabajo = mediana(trabajo);
  return m;
}

// The one of them with the most work: a room's first drawing of a kind of
// picture no room before drew (the driver's code for it) shows there, where
// the median hides it.
tramo la_de_mas_trabajo_de_las_siguientes(const partida& p) {
  tramo m;
  m.trabajo = -1;
  for (std::size_t k = 1; k < p.clics.size(); ++k) {
    const tramo t = de_la_puerta(p, k);
    if (t.trabajo > m.trabajo) m = t;
  }
  return m;
}

// The end report's frames, in one of which the epilogue's sheet is made.
tramo del_informe_final(const partida& p) {
  const std::size_t epilogo = cuadro_de(p, "epilogo");
  return en(p, cuadro_de(p, "informe_final"), epilogo > 0 ? epilogo - 1 : 0);
}

// ---------------------------------------------------------------------------
// The report.

std::string lista(const std::vector<double>& v) {
  std::ostringstream o;
  for (std::size_t i = 0; i < v.size(); ++i) o << (i ? " " : "") << v[i];
  return o.str();
}

// What a use is held to: the textures its frames may make (a close-up's
// sheet) and the limit on its work; none for a still screen.
struct medida {
  std::string nombre;
  std::function<tramo(const partida&)> de;
  bool con_limite;
  long long texturas;
  double limite = LIMITE_TRABAJO_MS;
};

// Its line, from each game's figures. True within its limits.
bool escribe(const medida& m, const std::vector<partida>& partidas) {
  std::vector<double> ms, razon, cpu, cpu_texturas, de_mas;
  std::vector<long long> texturas;
  std::int64_t bytes = 0, subidos = 0;
  for (const partida& p : partidas) {
    const tramo t = m.de(p);
    ms.push_back(t.ms);
    razon.push_back(t.ms / p.corriente_ms);
    cpu.push_back(t.cpu);
    cpu_texturas.push_back(t.cpu_texturas);
    de_mas.push_back(t.trabajo - p.corriente_cpu);
    texturas.push_back(t.texturas);
    bytes = std::max(bytes, t.bytes);
    subidos = std::max(subidos, t.subidos);
  }
  const double peor_ms = *std::max_element(ms.begin(), ms.end());
  const double mejor_de_mas = *std::min_element(de_mas.begin(), de_mas.end());
  const long long mas_texturas = *std::max_element(texturas.begin(), texturas.end());
  const bool trabajo_bien = !m.con_limite || mejor_de_mas <= m.limite;
  const bool texturas_bien = !m.con_limite || mas_texturas <= m.texturas;
  std::cout << "  " << m.nombre << ": el cuadro más largo " << peor_ms << " ms (" << lista(ms)
            << "), " << *std::max_element(razon.begin(), razon.end()) << " cuadros corrientes"
            << (m.con_limite && peor_ms > OBJETIVO_MS ? "; POR ENCIMA DEL OBJETIVO" : "") << "\n"
            << "    CPU del hilo del juego " << lista(cpu) << " ms; haciendo y llenando texturas "
            << lista(cpu_texturas) << " ms (" << mas_texturas << " hechas, " << bytes / 1024
            << " KiB; " << subidos / 1024
            << " KiB subidos); trabajo de más que el cuadro corriente " << lista(de_mas) << " ms";
  if (m.con_limite)
    std::cout << " (límite " << m.limite << " en la mejor partida; texturas: " << m.texturas << ")";
  std::cout << (trabajo_bien ? "" : "; REGRESIÓN: trabajo por encima del límite")
            << (texturas_bien ? "" : "; REGRESIÓN: más texturas de las que necesita") << "\n";
  return trabajo_bien && texturas_bien;
}

const std::vector<medida>& usos() {
  static const std::vector<medida> v = [] {
    std::vector<medida> u;
    for (const auto& [que, texturas] : std::vector<std::pair<const char*, long long>>{
             {"linterna", 0}, {"nudos", 1}, {"pilas", 1}, {"sardinas", 1}, {"epilogo", 0}})
      u.push_back({que, [que = std::string(que)](const partida& p) { return del_uso(p, que); },
                   true, texturas});
    u.push_back({"la primera puerta", primera_puerta, true, 0});
    u.push_back(
        {"las puertas siguientes (la mediana; texturas: todas)", puertas_siguientes, true, 0});
    u.push_back({"la puerta siguiente de más trabajo", la_de_mas_trabajo_de_las_siguientes, true, 0,
                 LIMITE_TRABAJO_DE_LA_MAYOR_MS});
    u.push_back(
        {"pagado antes, en una pantalla quieta (sin límite): los sombreadores de la "
         "linterna, la primera copia de la televisión y una imagen de cada clase, durante el "
         "informe de la misión",
         [](const partida& p) { return del_uso(p, "sombreadores"); }, false, 0});
    u.push_back(
        {"pagado antes, en una pantalla quieta (sin límite): la hoja del epílogo, "
         "durante el informe del final",
         del_informe_final, false, 0});
    return u;
  }();
  return v;
}

// The flashlight's shaders are paid at the mission report, before play: a
// route whose first dark room comes after a saved game is loaded with the
// flashlight on (where the load makes them) would not show the cost at the
// flashlight's first frame. Play's first door crossing comes long before
// either. True when every game made them before it.
bool pagado_antes_de_jugar(const std::vector<partida>& partidas) {
  bool antes = true;
  std::cout << "  los sombreadores de la linterna, hechos en el cuadro";
  for (const partida& p : partidas) {
    const std::size_t hechos = cuadro_de(p, "sombreadores");
    const std::size_t puerta = p.clics.empty() ? p.cuadros.size() : p.clics.front();
    std::cout << " " << hechos << " (la primera puerta, " << puerta << ")";
    antes = antes && hechos < puerta;
  }
  std::cout << (antes ? "" : "; REGRESIÓN: no se hicieron antes de jugar") << "\n";
  return antes;
}

}  // namespace

int main() {
  try {
    banco::sostengo_pantalla();
    const banco::carpeta_temporal carpeta("bench_primer_uso");
    std::vector<partida> partidas;
    for (int k = 0; k < RONDAS; ++k) partidas.push_back(juega(carpeta, k));

    std::cout << "Cuadros en los primeros usos de lo que el juego aplaza, en " << RONDAS
              << " partidas enteras a la escala de la ventana, con la caché de sombreadores del "
                 "controlador apagada (cada cifra, la de cada partida; el cuadro más largo, el de "
                 "la peor)\n"
              << "  el lado desnudo: el cuadro corriente (la mediana de todos los de la partida): "
                 "tiempo real";
    for (const partida& p : partidas) std::cout << " " << p.corriente_ms;
    std::cout << " ms, CPU del hilo del juego";
    for (const partida& p : partidas) std::cout << " " << p.corriente_cpu;
    std::cout << " ms; y las texturas que el uso necesita (la hoja de un primer plano), contadas: "
                 "lo que el controlador tarda en hacerlas y llenarlas (su memoria, página a "
                 "página, y la copia de sus píxeles) se imprime y no cuenta como trabajo\n";
    bool bien = true;
    for (const medida& m : usos()) bien = escribe(m, partidas) && bien;
    bien = pagado_antes_de_jugar(partidas) && bien;
    std::cout << "  objetivo: ningún cuadro de un primer uso por encima de " << OBJETIVO_MS
              << " ms con la máquina tranquila; falla si en la mejor partida el trabajo de un "
                 "primer uso pasa el del cuadro corriente en más de "
              << LIMITE_TRABAJO_MS << " ms (" << LIMITE_TRABAJO_DE_LA_MAYOR_MS
              << " la puerta siguiente de más trabajo; " << MARGEN
              << "), o si hace más texturas de las que necesita\n";
    // Where else the game takes long: the longest frames of each run.
    for (std::size_t k = 0; k < partidas.size(); ++k) {
      const partida& p = partidas[k];
      std::vector<std::size_t> orden(p.cuadros.size() - 1);
      for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i + 1;
      std::sort(orden.begin(), orden.end(),
                [&](std::size_t a, std::size_t b) { return p.cuadros[a].ms > p.cuadros[b].ms; });
      std::cout << "  los cuadros más largos de la partida " << k + 1 << ":";
      for (std::size_t i = 0; i < 8 && i < orden.size(); ++i) {
        const cuadro& c = p.cuadros[orden[i]];
        std::cout << " " << c.ms << " ms (CPU " << c.cpu << ", a " << c.segundos << " s)";
      }
      std::cout << "\n";
    }
    return bien ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

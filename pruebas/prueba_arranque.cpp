// Start-up: the two folders, the one-time move of an older saved game, what
// the first frame does about a saved game that is there or not, and the
// display found before the graphics library connects to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "guardado/preguntas.h"
#include "juego/aplicacion.h"
#include "juego/arranque.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/run.h"
#include "motor/ventana_windows.h"

// Last: its macros would clash with the names of the headers above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

class carpetas : public ::testing::Test {
 protected:
  fs::path raiz;
  fs::path exe;
  void SetUp() override {
    raiz = fs::temp_directory_path() /
           ("vrokzem_arranque_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(raiz);
    fs::create_directories(raiz / "juego");
    exe = raiz / "juego" / "vrokzem";
  }
  void TearDown() override { fs::remove_all(raiz); }

  static void escribe(fs::path const& p, std::string const& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << texto;
  }
  static std::string lee(fs::path const& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Runs the folder step and returns its exit code (-1 when start-up goes on) and stderr.
  std::pair<int, std::string> prepara(carpetas_base const& base) {
    ::testing::internal::CaptureStderr();
    const auto codigo = preparo_carpetas(base);
    return {codigo.value_or(-1), ::testing::internal::GetCapturedStderr()};
  }
};

TEST_F(carpetas, fija_las_dos_carpetas) {
  const auto [codigo, err] = prepara({exe, raiz / "datos"});
  EXPECT_EQ(codigo, -1);
  EXPECT_EQ(err, "");
  EXPECT_EQ(RUTA_ARCHIVOS, raiz / "juego" / "data");
  EXPECT_EQ(RUTA_PARTIDAS, raiz / "datos" / "vrokzem");
  EXPECT_TRUE(fs::is_directory(RUTA_PARTIDAS));
}

TEST_F(carpetas, fallos_de_carpetas) {
  escribe(raiz / "fichero", "no soy una carpeta");
  struct caso {
    const char* nombre;
    carpetas_base base;
    std::string prefijo;
  };
  const caso casos[] = {
      {"sin ejecutable", {std::nullopt, raiz / "datos"}, ""},
      {"sin carpeta de usuario",
       {exe, std::nullopt},
       "No se pudo localizar la carpeta de datos del usuario.\n"},
      {"carpeta imposible", {exe, raiz / "fichero"}, "No se pudo crear la carpeta de partidas: "},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto [codigo, err] = prepara(c.base);
    EXPECT_EQ(codigo, 1);
    if (c.prefijo.empty())
      EXPECT_EQ(err, "");
    else
      EXPECT_EQ(err.substr(0, c.prefijo.size()), c.prefijo);
  }
}

TEST_F(carpetas, la_partida_antigua_se_copia_una_sola_vez) {
  const fs::path antigua = raiz / "datos" / "vrok_zem" / "partida.save";
  const fs::path nueva = raiz / "datos" / "vrokzem" / "partida.save";
  escribe(antigua, "primera");
  EXPECT_EQ(prepara({exe, raiz / "datos"}).first, -1);
  EXPECT_EQ(lee(nueva), "primera");

  escribe(antigua, "cambiada despues");
  EXPECT_EQ(prepara({exe, raiz / "datos"}).first, -1);
  EXPECT_EQ(lee(nueva), "primera");
  EXPECT_EQ(lee(antigua), "cambiada despues");  // never deleted

  // One of 64 KiB whole is still copied.
  const std::string grande(64 * 1024, 'x');
  fs::remove(nueva);
  escribe(antigua, grande);
  const auto [codigo, err] = prepara({exe, raiz / "datos"});
  EXPECT_EQ(codigo, -1);
  EXPECT_EQ(err, "");
  EXPECT_EQ(lee(nueva), grande);
}

// What lies at a path, told apart enough to see that nothing there changed:
// its type as an entry, where a link leads, a file's size and first bytes.
std::string huella(fs::path const& p) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  std::string h = std::to_string(static_cast<int>(st.type()));
  if (fs::is_symlink(st)) h += " -> " + fs::read_symlink(p, ec).string();
  if (fs::is_regular_file(st)) {
    std::ifstream f(p);
    std::string inicio(4096, '\0');
    f.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
    inicio.resize(static_cast<std::size_t>(f.gcount()));
    h += " " + std::to_string(fs::file_size(p, ec)) + " " + inicio;
  }
  return h;
}

// The copy of an older saved game is a convenience: whatever stops it is said
// in one line naming the path and why, both places are left as they were, and
// start-up goes on (the saved game's own checks then see what is there).
TEST_F(carpetas, una_copia_imposible_no_para_el_arranque) {
  enum lado { antigua, nueva };
  struct caso {
    const char* nombre;
    lado culpable;  // the path the line names
    std::function<void(fs::path const& antigua, fs::path const& nueva)> prepara;
    bool necesita_permisos = false;  // root reads files whatever their mode
  };
  const auto partida = [](fs::path const& p) { escribe(p, "vrokzem_v2\n"); };
  const caso casos[] = {
      {"bucle en la nueva, sin carpeta antigua", nueva,
       [](fs::path const&, fs::path const& n) {
         fs::create_directories(n.parent_path());
         fs::create_symlink(n.filename(), n);
       }},
      {"antigua sin permiso de lectura", antigua,
       [&](fs::path const& a, fs::path const&) {
         partida(a);
         fs::permissions(a, fs::perms::none);
       },
       true},
      {"antigua que falla al leerse", antigua,
       [](fs::path const& a, fs::path const&) {
         fs::create_directories(a.parent_path());
         fs::create_symlink("/proc/self/mem", a);
       }},
      {"antigua FIFO", antigua,
       [](fs::path const& a, fs::path const&) {
         fs::create_directories(a.parent_path());
         ASSERT_EQ(::mkfifo(a.c_str(), 0644), 0);
       }},
      {"antigua carpeta", antigua,
       [](fs::path const& a, fs::path const&) { fs::create_directories(a); }},
      {"antigua enlace a un dispositivo", antigua,
       [](fs::path const& a, fs::path const&) {
         fs::create_directories(a.parent_path());
         fs::create_symlink("/dev/null", a);
       }},
      // A saved game is under a kilobyte: past 64 KiB the file is not one,
      // and is not read (3 GB took minutes, or ended the start short of memory).
      {"antigua de 64 KiB y un byte", antigua,
       [](fs::path const& a, fs::path const&) {
         escribe(a, "vrokzem_v2\n" + std::string(64 * 1024 - 10, '0'));
       }},
      {"antigua de 3 GB", antigua,
       [](fs::path const& a, fs::path const&) {
         escribe(a, "vrokzem_v2\n");
         fs::resize_file(a, 3ull << 30);
       }},
      {"enlace roto en la nueva", nueva,
       [&](fs::path const& a, fs::path const& n) {
         partida(a);
         fs::create_directories(n.parent_path());
         fs::create_symlink(n.parent_path() / "no_existe.save", n);
       }},
  };
  const std::string prefijo = "No se pudo recuperar la partida anterior: ";
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.necesita_permisos && ::geteuid() == 0) continue;
    const fs::path datos = raiz / c.nombre;
    const fs::path a = datos / "vrok_zem" / "partida.save";
    const fs::path n = datos / "vrokzem" / "partida.save";
    c.prepara(a, n);
    const std::string antes_a = huella(a), antes_n = huella(n);
    const auto [codigo, err] = prepara({exe, datos});
    EXPECT_EQ(codigo, -1);
    EXPECT_EQ(err.rfind(prefijo + (c.culpable == antigua ? a : n).string() + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_GT(err.size(), prefijo.size() + a.string().size() + 3) << "sin motivo: " << err;
    EXPECT_EQ(huella(a), antes_a);
    EXPECT_EQ(huella(n), antes_n);
    EXPECT_FALSE(fs::exists(n.parent_path() / "no_existe.save"));
  }
}

TEST_F(carpetas, que_hacer_con_la_partida_guardada) {
  escribe(raiz / "partida.save", "algo");
  fs::create_directories(raiz / "carpeta.save");
  EXPECT_EQ(decido_inicio(raiz / "no_hay.save"), inicio_partida::nueva);
  EXPECT_EQ(decido_inicio(raiz / "partida.save"), inicio_partida::pregunta);
  EXPECT_EQ(decido_inicio(raiz / "carpeta.save"), inicio_partida::pregunta);  // of any type
  // A query that fails for another reason than a missing file.
  EXPECT_EQ(decido_inicio(raiz / std::string(5000, 'x')), inicio_partida::nueva_tras_rechazo);
}

TEST(salida, decision_ante_una_peticion) {
  struct caso {
    bool solicitada, abierta, sin_guardar, terminada;
    paso_salida esperado;
  };
  const caso casos[] = {
      {false, true, true, false, paso_salida::nada},
      {true, false, true, false, paso_salida::nada},
      {true, true, false, false, paso_salida::cierra},
      {true, true, true, true, paso_salida::cierra},
      {true, true, false, true, paso_salida::cierra},
      {true, true, true, false, paso_salida::pregunta},
  };
  for (const caso& c : casos)
    EXPECT_EQ(decido_salida(c.solicitada, c.abierta, c.sin_guardar, c.terminada), c.esperado)
        << c.solicitada << c.abierta << c.sin_guardar << c.terminada;
}

TEST(salida, respuesta_a_guardar_antes_de_salir) {
  struct caso {
    int respuesta;
    bool guarda_bien;
    bool cierra;
    int guardados, rechazos;
  };
  const caso casos[] = {
      {0, true, true, 1, 0},    // yes, saved: close
      {0, false, false, 1, 1},  // yes, save failed: refusal, stay
      {1, true, true, 0, 0},    // no: close without saving
      {2, true, false, 0, 0},   // no answer: stay
  };
  for (const caso& c : casos) {
    int guardados = 0, rechazos = 0;
    const bool cierra = cierro_tras_respuesta(
        c.respuesta,
        [&] {
          ++guardados;
          return c.guarda_bien;
        },
        [&] { ++rechazos; });
    EXPECT_EQ(cierra, c.cierra) << c.respuesta;
    EXPECT_EQ(guardados, c.guardados) << c.respuesta;
    EXPECT_EQ(rechazos, c.rechazos) << c.respuesta;
  }
}

}  // namespace

namespace {

// Where the user's data goes: APPDATA first, then XDG_DATA_HOME, then
// HOME/.local/share, and nothing when none is set; a relative one counts as
// unset (start-up then says it has no folder). The three variables are put
// back after.
TEST(plataforma, carpeta_de_datos_del_usuario) {
  struct caso {
    const char *appdata, *xdg, *home;
    std::optional<fs::path> esperado;
  };
  const caso casos[] = {
      {"/a", "/x", "/h", fs::path("/a")},
      {nullptr, "/x", "/h", fs::path("/x")},
      {"", "/x", "/h", fs::path("/x")},
      {nullptr, nullptr, "/h", fs::path("/h/.local/share")},
      {nullptr, nullptr, nullptr, std::nullopt},
      {"relativa", "/x", "/h", fs::path("/x")},
      {"./a", "x/y", "/h", fs::path("/h/.local/share")},
      {"a", nullptr, nullptr, std::nullopt},
      {nullptr, nullptr, "relhome", std::nullopt},
      {"a", "x/y", "./h", std::nullopt},
      {"a", "x/y", "/h", fs::path("/h/.local/share")},
  };
  std::map<std::string, std::optional<std::string>> antes;
  for (const char* v : {"APPDATA", "XDG_DATA_HOME", "HOME"})
    antes[v] = std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt;
  const auto pon = [](const char* nombre, const char* valor) {
    if (valor)
      setenv(nombre, valor, 1);
    else
      unsetenv(nombre);
  };
  for (const caso& c : casos) {
    pon("APPDATA", c.appdata);
    pon("XDG_DATA_HOME", c.xdg);
    pon("HOME", c.home);
    EXPECT_EQ(CARPETA_DATOS_USUARIO(), c.esperado)
        << (c.appdata ? c.appdata : "-") << " " << (c.xdg ? c.xdg : "-") << " "
        << (c.home ? c.home : "-");
  }
  for (const auto& [nombre, valor] : antes) pon(nombre.c_str(), valor ? valor->c_str() : nullptr);
}

// Memory freed at the top of the heap stays there for the next frame: given
// back at once, it was taken again at every frame, and each time every thread
// of the graphics driver dropped its cached pages. A block of a megabyte or
// more still goes straight back to the system when freed.
TEST(plataforma, la_cima_del_monton_se_queda_y_los_bloques_grandes_vuelven) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps no heap top of its own";
#endif
  preparo_proceso();
  using bloque = std::unique_ptr<void, decltype(&std::free)>;
  const auto cima = [] { return static_cast<char*>(::sbrk(0)); };
  char* const antes = cima();
  bloque p(std::malloc(900 * 1024), &std::free);
  ASSERT_NE(p, nullptr);
  std::memset(p.get(), 1, 900 * 1024);
  char* const con_el = cima();
  ASSERT_GT(con_el, antes) << "el bloque no se tomó de la cima del montón";
  p.reset();
  EXPECT_EQ(cima(), con_el);

  bloque grande(std::malloc(2 * 1024 * 1024), &std::free);
  ASSERT_NE(grande, nullptr);
  EXPECT_EQ(cima(), con_el) << "un bloque de megas sale del montón";
}

TEST(plataforma, ruta_del_ejecutable_y_enlace_de_correo) {
  const auto exe = RUTA_EJECUTABLE();
  ASSERT_TRUE(exe.has_value());
  EXPECT_EQ(exe->filename(), "pruebas_vrokzem");
  EXPECT_EQ(ENLACE_CORREO().rfind("mailto:", 0), 0u);
  EXPECT_NE(ENLACE_CORREO().find("?subject=vrokzem"), std::string::npos);
}

// An X server of our own that no other client holds, as when the game is
// alone on its display: it resets whenever its last client leaves, and drops
// a client that connects meanwhile.
class servidor_propio {
 public:
  servidor_propio() {
    int tubo[2];
    if (::pipe(tubo) != 0) return;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 3);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    std::string args[] = {"Xvfb", "-displayfd", "3",         "-screen",
                          "0",    "320x200x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool lanzado = posix_spawnp(&pid_, "Xvfb", &acciones, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    char numero[16] = {};
    if (lanzado && ::read(tubo[0], numero, sizeof numero - 1) > 0)
      pantalla_ = ":" + std::string(numero, std::strcspn(numero, "\n"));
    ::close(tubo[0]);
  }
  ~servidor_propio() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // Taken away at once, as a server that crashes: its clients' connections
  // are cut.
  void mata() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  servidor_propio(const servidor_propio&) = delete;
  servidor_propio& operator=(const servidor_propio&) = delete;
  const std::string& pantalla() const { return pantalla_; }

 private:
  pid_t pid_ = -1;
  std::string pantalla_;
};

// Once the probe has found a display, the connection that comes next (the
// graphics library's) is never dropped, even with nobody else on the
// display: the probe's own connection stays open until the objects are
// built. Were it closed at once, the server, left without clients, could
// reset under the library's connection, and the game would abort before its
// window.
TEST(pantalla, la_conexion_tras_la_sonda_nunca_se_pierde) {
  const std::string antes = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  int perdidas = 0;
  for (int i = 0; i < 20; ++i) {
    servidor_propio servidor;
    ASSERT_FALSE(servidor.pantalla().empty()) << "no arranca un Xvfb propio";
    setenv("DISPLAY", servidor.pantalla().c_str(), 1);
    ASSERT_EQ(graficos::motivo_sin_ventana(), std::nullopt);
    Display* biblioteca = XOpenDisplay(nullptr);
    graficos::construyo();
    perdidas += biblioteca == nullptr;
    if (biblioteca != nullptr) XCloseDisplay(biblioteca);
  }
  setenv("DISPLAY", antes.c_str(), 1);
  EXPECT_EQ(perdidas, 0);
  // The display whose loss is looked for is the tests' own again: a crash
  // in a later test is not taken for the loss of a server gone here.
  EXPECT_EQ(graficos::motivo_sin_ventana(), std::nullopt);
  graficos::construyo();
}

// The descriptors through which the start-up below and the test that runs it
// hold the probe: it writes a byte on the first when it is there, and goes on
// when it reads one from the second.
constexpr int SONDA_AVISA = 3;
constexpr int SONDA_SIGUE = 4;

// Run by the test below in a process of its own: the game's start-up, whole,
// on the display VROKZEM_PANTALLA_A_PERDER names, its probe held just before
// it first asks GLX about a visual, in the folders under VROKZEM_RAIZ. It
// never comes back here when the display is lost.
TEST(pantalla, aparte_arranque_con_la_sonda_retenida) {
  const char* pantalla = std::getenv("VROKZEM_PANTALLA_A_PERDER");
  const char* raiz = std::getenv("VROKZEM_RAIZ");
  if (pantalla == nullptr || raiz == nullptr)
    GTEST_SKIP() << "started by another test in a process of its own";
  graficos::detalle::antes_de_preguntar_a_glx = [] {
    char c = 'x';
    (void)!::write(SONDA_AVISA, &c, 1);
    (void)!::read(SONDA_SIGUE, &c, 1);
  };
  setenv("DISPLAY", pantalla, 1);
  const int codigo = arranca({fs::path(raiz) / "juego" / "vrokzem", fs::path(raiz) / "datos"});
  std::cout.flush();
  std::_Exit(100 + codigo);
}

// The X server gone while the display is probed, with the probe inside GLX
// on its own thread and the main thread reading the pack: the game says its
// own line, once, and ends with exit code 1, decided on the main thread.
// Xlib's own handler ended the program from the probe's thread with a line
// of its own, running the exit handlers under the main thread's work.
TEST(pantalla, perdida_durante_la_sonda) {
  const fs::path raiz =
      fs::temp_directory_path() / ("vrokzem_perdida_" + std::to_string(::getpid()));
  fs::remove_all(raiz);
  fs::create_directories(raiz / "juego" / "data");
  fs::create_symlink(VROKZEM_PAQUETE, raiz / "juego" / "data" / "recursos.pak");
  const std::string esperado =
      std::string(graficos::TXT_SIN_VENTANA) + graficos::TXT_PANTALLA_PERDIDA + "\n";
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    servidor_propio servidor;
    ASSERT_FALSE(servidor.pantalla().empty()) << "no arranca un Xvfb propio";
    int avisa[2], sigue[2];
    ASSERT_EQ(::pipe(avisa), 0);
    ASSERT_EQ(::pipe(sigue), 0);
    const fs::path errores = raiz / "errores.txt";
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, avisa[1], SONDA_AVISA);
    posix_spawn_file_actions_adddup2(&acciones, sigue[0], SONDA_SIGUE);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> entorno = {"VROKZEM_PANTALLA_A_PERDER=" + servidor.pantalla(),
                                        "VROKZEM_RAIZ=" + raiz.string()};
    for (char** v = environ; *v != nullptr; ++v) entorno.emplace_back(*v);
    std::vector<char*> env;
    for (std::string& v : entorno) env.push_back(v.data());
    env.push_back(nullptr);
    std::string exe = "/proc/self/exe",
                filtro = "--gtest_filter=pantalla.aparte_arranque_con_la_sonda_retenida";
    char* argv[] = {exe.data(), filtro.data(), nullptr};
    pid_t hijo = 0;
    const int lanzado = posix_spawn(&hijo, exe.c_str(), &acciones, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&acciones);
    ::close(avisa[1]);
    ::close(sigue[0]);
    ASSERT_EQ(lanzado, 0);
    char c = 0;
    const bool retenida = ::read(avisa[0], &c, 1) == 1;
    servidor.mata();
    (void)!::write(sigue[1], &c, 1);
    ::close(avisa[0]);
    ::close(sigue[1]);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    std::ifstream f(errores);
    const std::string dicho(std::istreambuf_iterator<char>(f), {});
    EXPECT_TRUE(retenida) << "la sonda no llegó a GLX: " << dicho;
    ASSERT_TRUE(WIFEXITED(estado)) << "terminó por la señal " << WTERMSIG(estado) << ": " << dicho;
    EXPECT_EQ(WEXITSTATUS(estado), 1) << dicho;
    EXPECT_EQ(dicho, esperado);
  }
  fs::remove_all(raiz);
}

}  // namespace

#include "motor/ventana_windows.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

std::optional<std::filesystem::path> variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::filesystem::path(v);
}

bool hay_escritorio() {
  return variable("DISPLAY").has_value() || variable("WAYLAND_DISPLAY").has_value();
}

// A folder named by an absolute path; a relative one would hang off whatever
// folder the game happens to start in, so it counts as unset.
std::optional<std::filesystem::path> carpeta_absoluta(const char* nombre) {
  auto v = variable(nombre);
  if (v && !v->is_absolute()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::filesystem::path> RUTA_EJECUTABLE() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) return std::nullopt;
  return p;
}

std::optional<std::filesystem::path> CARPETA_DATOS_USUARIO() {
  if (auto a = carpeta_absoluta("APPDATA")) return a;
  if (auto x = carpeta_absoluta("XDG_DATA_HOME")) return x;
  if (auto h = carpeta_absoluta("HOME")) return *h / ".local" / "share";
  return std::nullopt;
}

void DEVUELVO_BLOQUES_GRANDES() {
  mallopt(M_MMAP_THRESHOLD, BLOQUE_GRANDE);
  // Fixing the mapping threshold also fixes the trim threshold, at 128 KiB:
  // the heap would then give back its top whenever that much lies free there
  // and take it again at the next frame, each time making every thread of
  // the graphics driver drop its cached pages. The top stays.
  mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
}

void DEVUELVO_LO_LIBRE() {
  malloc_trim(0);
}

void CENTRA_VENTANA(sf::Window& w) {
  if (!w.isOpen() || w.getSystemHandle() == 0) return;
  const sf::VideoMode escritorio = sf::VideoMode::getDesktopMode();
  if (escritorio.width == 0 || escritorio.height == 0) return;
  const int ancho = static_cast<int>(escritorio.width);
  const int alto = static_cast<int>(escritorio.height);
  const int x = (ancho - static_cast<int>(w.getSize().x)) / 2;
  const int y = (alto - static_cast<int>(w.getSize().y)) / 2;
  w.setPosition({x, y});
}

std::string ENLACE_CORREO() {
  return std::string("mailto:") + CORREO_DESARROLLADOR + "?subject=vrokzem";
}

void ABRE_CORREO_DESARROLLADOR() {
  if (!hay_escritorio()) return;
  // The mail client lives on its own: setsid starts xdg-open in a session of
  // its own and ends at once, leaving the game nothing to wait for nor reap.
  std::string setsid = "setsid", aparte = "--fork", programa = "xdg-open";
  std::string enlace = ENLACE_CORREO();
  std::vector<char*> argv{setsid.data(), aparte.data(), programa.data(), enlace.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, setsid.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

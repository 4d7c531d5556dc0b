#include "motor/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <iostream>
#include <string>
#include <system_error>

#include "motor/globales.h"
#include "motor/ventana_windows.h"
#include "motor/video.h"

namespace fs = std::filesystem;

carpetas_base carpetas_del_sistema() {
  return {RUTA_EJECUTABLE(), CARPETA_DATOS_USUARIO()};
}

namespace {

bool crea_carpeta_partidas() {
  std::error_code ec;
  fs::create_directories(RUTA_PARTIDAS, ec);
  if (ec) std::cerr << "No se pudo crear la carpeta de partidas: " << ec.message() << "\n";
  return !ec;
}

// Whether a file is there; an error of the query itself is reported apart.
// A missing file is an answer, not an error.
bool existe(fs::path const& p, std::error_code& ec) {
  const fs::file_status st = fs::status(p, ec);
  if (st.type() == fs::file_type::not_found) {
    ec.clear();
    return false;
  }
  return !ec && st.type() != fs::file_type::none;
}

// Why the older saved game was not copied. The copy is only a convenience:
// start-up says so and goes on, and the saved game's own checks see later
// whatever is at the new place.
void aviso_sin_copia(fs::path const& p, std::string const& motivo) {
  std::cerr << "No se pudo recuperar la partida anterior: " << p.string() << ": " << motivo << "\n";
}

std::string motivo_del_sistema() {
  return std::error_code(errno, std::generic_category()).message();
}

// The older saved game's bytes, or nothing (said why) when it is not a file
// that can be read. Opened without blocking and read only when it is a
// regular file: a FIFO or a device there would hold the start for ever. A
// saved game is under a kilobyte: a file past PARTIDA_ANTIGUA_MAXIMA is no
// saved game, and is not read on (nor held in memory) to find out.
std::optional<std::string> leo_partida_antigua(fs::path const& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    aviso_sin_copia(p, motivo_del_sistema());
    return std::nullopt;
  }
  std::optional<std::string> texto;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    aviso_sin_copia(p, motivo_del_sistema());
  } else if (!S_ISREG(st.st_mode)) {
    aviso_sin_copia(p, "no es un archivo normal");
  } else if (st.st_size > static_cast<off_t>(PARTIDA_ANTIGUA_MAXIMA)) {
    aviso_sin_copia(p, TXT_PARTIDA_ANTIGUA_GRANDE);
  } else {
    texto.emplace();
    char bloque[4096];
    for (;;) {
      const ssize_t n = ::read(fd, bloque, sizeof bloque);
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) break;
      if (n < 0) {
        aviso_sin_copia(p, motivo_del_sistema());
        texto.reset();
        break;
      }
      // It grows while it is read, or claims a size it does not have.
      if (texto->size() + static_cast<std::size_t>(n) > PARTIDA_ANTIGUA_MAXIMA) {
        aviso_sin_copia(p, TXT_PARTIDA_ANTIGUA_GRANDE);
        texto.reset();
        break;
      }
      texto->append(bloque, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return texto;
}

// Writes the copy at a place where nothing is, not even a link (it is never
// written through one); a copy cut short is taken away again.
void escribo_copia(fs::path const& p, std::string const& texto) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    aviso_sin_copia(p, motivo_del_sistema());
    return;
  }
  int fallo = 0;
  for (std::size_t hecho = 0; fallo == 0 && hecho < texto.size();) {
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      fallo = n < 0 ? errno : ENOSPC;
    else
      hecho += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && fallo == 0) fallo = errno;
  if (fallo != 0) {
    aviso_sin_copia(p, std::error_code(fallo, std::generic_category()).message());
    ::unlink(p.c_str());
  }
}

// Copies an older saved game over once, when there is none at the new place.
void migro_partida_antigua(fs::path const& datos_usuario) {
  const fs::path nueva = RUTA_PARTIDAS / ARCHIVO_PARTIDA;
  const fs::path antigua = datos_usuario / CARPETA_PARTIDAS_ANTIGUA / ARCHIVO_PARTIDA;
  std::error_code ec;
  const bool hay_nueva = existe(nueva, ec);
  if (ec) return aviso_sin_copia(nueva, ec.message());
  if (hay_nueva) return;
  const bool hay_antigua = existe(antigua, ec);
  if (ec) return aviso_sin_copia(antigua, ec.message());
  if (!hay_antigua) return;
  // A link at the new place that leads nowhere: not replaced, nor written through.
  if (fs::is_symlink(fs::symlink_status(nueva, ec)))
    return aviso_sin_copia(nueva, "es un enlace a un archivo que no existe");
  if (auto texto = leo_partida_antigua(antigua)) escribo_copia(nueva, *texto);
}

// The copy, and whatever stops it (even memory running out) said in its one
// line: the start goes on.
void migro_sin_parar(fs::path const& datos_usuario) noexcept {
  const auto dice = [&datos_usuario](const char* motivo) noexcept {
    try {
      aviso_sin_copia(datos_usuario / CARPETA_PARTIDAS_ANTIGUA / ARCHIVO_PARTIDA, motivo);
    } catch (...) {
    }
  };
  try {
    migro_partida_antigua(datos_usuario);
  } catch (std::exception const& e) {
    dice(e.what());
  } catch (...) {
    dice("error desconocido");
  }
}

}  // namespace

std::optional<int> preparo_carpetas(carpetas_base const& base) {
  if (!base.ejecutable || base.ejecutable->empty()) return 1;
  RUTA_ARCHIVOS = base.ejecutable->parent_path() / CARPETA_RECURSOS;
  if (!base.datos_usuario || base.datos_usuario->empty()) {
    std::cerr << "No se pudo localizar la carpeta de datos del usuario.\n";
    return 1;
  }
  RUTA_PARTIDAS = *base.datos_usuario / CARPETA_PARTIDAS_USUARIO;
  if (!crea_carpeta_partidas()) return 1;
  migro_sin_parar(*base.datos_usuario);
  if (!crea_carpeta_partidas()) return 1;
  return std::nullopt;
}

void preparo_proceso() {
  DEVUELVO_BLOQUES_GRANDES();
  video::callo_aviso_sin_sincronia();
}

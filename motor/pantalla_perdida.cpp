#include "motor/pantalla_perdida.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "motor/graficos.h"

namespace pantalla_perdida {

namespace {

// What the signal handlers read: plain atomics, nothing that locks.
std::atomic<bool> con_ventana{false};
std::atomic<bool> perdida_en_otro_hilo{false};
// The copy of the probe's connection: the server has closed its end once it
// is gone.
std::atomic<int> copia{-1};

// The main thread's id is the process's.
bool en_el_hilo_principal() {
  return ::syscall(SYS_gettid) == ::getpid();
}

// The line, with nothing a signal handler may not do; written at once, so
// that no other thread's line comes into it.
[[noreturn]] void digo_y_termino() {
  char linea[256];
  std::size_t n = 0;
  const auto pon = [&](const char* texto) {
    const std::size_t largo = std::min(std::strlen(texto), sizeof linea - 1 - n);
    std::memcpy(linea + n, texto, largo);
    n += largo;
  };
  if (con_ventana) {
    pon(graficos::TXT_PANTALLA_PERDIDA_EN_PARTIDA);
  } else {
    pon(graficos::TXT_SIN_VENTANA);
    pon(graficos::TXT_PANTALLA_PERDIDA);
  }
  pon("\n");
  for (const char* p = linea; n > 0;) {
    const ssize_t escrito = ::write(STDERR_FILENO, p, n);
    if (escrito <= 0) break;
    p += escrito;
    n -= static_cast<std::size_t>(escrito);
  }
  ::_exit(1);
}

[[noreturn]] void me_quedo() {
  perdida_en_otro_hilo = true;
  for (;;) ::pause();
}

// Whether the server closed the connection: what it sent is read and let
// go (the game is ending either way), up to the end of it or to nothing more
// for a while. A server that is being killed may drop a new connection a
// moment before it closes the ones it has: the crash or the abort is then
// here before the end of ours.
constexpr int ESPERA_AL_CIERRE_MS = 500;

long long ms_ahora() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool cerrada_por_el_servidor(int fd) {
  const long long hasta = ms_ahora() + ESPERA_AL_CIERRE_MS;
  char trozo[512];
  for (;;) {
    const ssize_t n = ::recv(fd, trozo, sizeof trozo, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n < 0 && (errno == ECONNRESET || errno == EPIPE)) return true;
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const long long queda = hasta - ms_ahora();
    if (queda <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(queda));
  }
}

// Xlib's handler for a lost connection, on the thread that met it. Xlib ends
// the program if it returns, so it never does.
int conexion_perdida(Display*) {
  if (en_el_hilo_principal()) termino();
  me_quedo();
}

// A crash or an abort: with the server gone, the display lost; else it goes
// its usual way, as if this handler had never been there.
constexpr int SENALES[] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction antes[std::size(SENALES)];

void al_fallar(int senal) {
  const int guardado = errno;
  const int fd = copia;
  if (fd >= 0 && cerrada_por_el_servidor(fd)) {
    if (en_el_hilo_principal()) digo_y_termino();
    me_quedo();
  }
  for (std::size_t i = 0; i < std::size(SENALES); ++i)
    if (SENALES[i] == senal) ::sigaction(senal, &antes[i], nullptr);
  errno = guardado;
}

}  // namespace

void atiendo() {
  static const bool hecho = [] {
    XSetIOErrorHandler(conexion_perdida);
    struct sigaction a {};
    a.sa_handler = al_fallar;
    sigemptyset(&a.sa_mask);
    for (std::size_t i = 0; i < std::size(SENALES); ++i) ::sigaction(SENALES[i], &a, &antes[i]);
    return true;
  }();
  (void)hecho;
}

void vigilo(_XDisplay* conexion) {
  const int nueva = ::fcntl(ConnectionNumber(conexion), F_DUPFD_CLOEXEC, 0);
  const int vieja = copia.exchange(nueva);
  if (vieja >= 0) ::close(vieja);
}

void ventana_hecha() {
  con_ventana = true;
}

bool en_otro_hilo() {
  return perdida_en_otro_hilo;
}

void termino() {
  std::cout.flush();
  std::cerr.flush();
  digo_y_termino();
}

}  // namespace pantalla_perdida

#include "motor/pantalla_perdida.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "motor/graficos.h"

namespace pantalla_perdida {

namespace {

// What the signal handlers read: plain atomics, nothing that locks.
std::atomic<bool> con_ventana{false};
std::atomic<int> vigia{-1};  // the descriptor of the connection kept to ask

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

long long ms_ahora() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A server that is there answers any request at once; one that is gone, or
// being killed, closes the connection. Asked with GetInputFocus, the smallest
// request with a reply, on a connection nobody else writes to: the answer
// (any byte) says it is there, the connection's end that it is gone. What was
// there to read before the question is no answer, and is let go first. A
// server that neither answers nor closes (stopped) is taken as there after a
// while: the crash goes its way.
constexpr int ESPERA_MAXIMA_MS = 2000;

bool servidor_ido(int fd) {
  char trozo[256];
  for (;;) {
    const ssize_t n = ::recv(fd, trozo, sizeof trozo, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    return errno == ECONNRESET || errno == EPIPE;
  }
  const unsigned char pregunta[4] = {43, 0, 1, 0};  // GetInputFocus, one word long
  if (::send(fd, pregunta, sizeof pregunta, MSG_NOSIGNAL) != sizeof pregunta)
    return errno == ECONNRESET || errno == EPIPE;
  const long long hasta = ms_ahora() + ESPERA_MAXIMA_MS;
  for (;;) {
    const long long queda = hasta - ms_ahora();
    if (queda <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(queda)) <= 0) continue;
    const ssize_t n = ::recv(fd, trozo, sizeof trozo, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n > 0) return false;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
      return errno == ECONNRESET || errno == EPIPE;
  }
}

// Xlib's handler for a lost connection, on the thread that met it: the
// display lost when the server is gone. Before there is a connection of ours
// to ask (the server went while the first one was made), the connection's own
// error tells: the library's memory short, or else the server's end. With the
// server there (memory short, the game's client cut off by another), Xlib's
// own handler names what broke and ends the program. Xlib ends the program if
// this returns, so it never does.
XIOErrorHandler el_de_xlib = nullptr;

int conexion_perdida(Display* d) {
  const int fd = vigia;
  const bool ido =
      fd >= 0 ? servidor_ido(fd)
              : xcb_connection_has_error(XGetXCBConnection(d)) != XCB_CONN_CLOSED_MEM_INSUFFICIENT;
  if (ido) digo_y_termino();
  if (el_de_xlib != nullptr) el_de_xlib(d);
  ::_exit(1);
}

// A crash, an abort, or a write to a connection its other end closed (Xlib
// writes to the server without asking to be spared the signal): with the
// server gone, the display lost; else it goes its usual way by the same
// signal. A signal sent (kill, abort, a broken pipe) is sent again to this
// thread, to meet the action restored; a fault meets it when the faulting
// instruction runs again.
constexpr int SENALES[] = {SIGSEGV, SIGBUS, SIGABRT, SIGPIPE};
struct sigaction antes[std::size(SENALES)];

void al_fallar(int senal, siginfo_t* info, void*) {
  const int guardado = errno;
  const int fd = vigia;
  if (fd >= 0 && servidor_ido(fd)) digo_y_termino();
  for (std::size_t i = 0; i < std::size(SENALES); ++i)
    if (SENALES[i] == senal) ::sigaction(senal, &antes[i], nullptr);
  if (info == nullptr || info->si_code <= 0)
    ::syscall(SYS_tgkill, ::getpid(), ::syscall(SYS_gettid), senal);
  errno = guardado;
}

}  // namespace

void atiendo() {
  static const bool hecho = [] {
    el_de_xlib = XSetIOErrorHandler(conexion_perdida);
    struct sigaction a {};
    a.sa_sigaction = al_fallar;
    a.sa_flags = SA_SIGINFO;
    sigemptyset(&a.sa_mask);
    for (std::size_t i = 0; i < std::size(SENALES); ++i) ::sigaction(SENALES[i], &a, &antes[i]);
    return true;
  }();
  (void)hecho;
}

void vigilo(_XDisplay* conexion) {
  // Connections let go stay allocated and reachable: Xlib would talk to
  // their servers to close them.
  static std::mutex m;
  static std::vector<_XDisplay*> dejadas;
  const std::lock_guard<std::mutex> cerrojo(m);
  const int vieja = vigia.exchange(ConnectionNumber(conexion));
  if (vieja >= 0) ::close(vieja);
  dejadas.push_back(conexion);
}

void ventana_hecha() {
  con_ventana = true;
}

}  // namespace pantalla_perdida

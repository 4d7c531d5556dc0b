// Preloaded (LD_PRELOAD) into the game, with its display alive throughout, it
// makes the game fail as a real fault would, at a moment and on a thread of
// the test's choosing, and writes on the file VROKZEM_FALLO_INFORME names the
// monotonic time, in nanoseconds, at which it did. VROKZEM_FALLO is
// "<moment> <thread> <how>":
//   moment  sonda    while the display is probed: the probe, on its thread,
//                    is about to ask GLX about a visual (which loads the
//                    graphics driver), its connection open, the main thread
//                    reading the pack
//           partida  in play: the game's 30th frame is on screen
//   thread  principal  the main thread
//           otro       another thread (the probe's, or one started here)
//   how     nulo     a write through a null pointer (SIGSEGV)
//           aborta   abort() (SIGABRT)
//           SEGV, ABRT, BUS or PIPE: that signal sent to the process, as kill does
//                    (the thread is the system's choice)
//           desconecta  no fault: the server is asked to close the game's
//                    own connection (in play only), as another client may
//           retiene  no fault: the thread waits there, having written a byte
//                    on descriptor 3, until it reads one on descriptor 4 (the
//                    test takes the display away meanwhile)
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct fallo {
  std::string momento, hilo, como;
};

const fallo& pedido() {
  static const fallo f = [] {
    fallo p;
    if (const char* v = std::getenv("VROKZEM_FALLO")) {
      char momento[16] = {}, hilo[16] = {}, como[16] = {};
      if (std::sscanf(v, "%15s %15s %15s", momento, hilo, como) == 3) p = {momento, hilo, como};
    }
    return p;
  }();
  return f;
}

pthread_t principal;
__attribute__((constructor)) void anoto_el_principal() {
  principal = pthread_self();
}

void informo() {
  const char* archivo = std::getenv("VROKZEM_FALLO_INFORME");
  if (archivo == nullptr) return;
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  char linea[32];
  const int n = std::snprintf(linea, sizeof linea, "%lld\n",
                              static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  const int fd = ::open(archivo, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || n <= 0) return;
  (void)!::write(fd, linea, static_cast<std::size_t>(n));
  ::close(fd);
}

// The fault itself, on the thread that runs this.
void fallo_aqui() {
  informo();
  if (pedido().como == "nulo") *static_cast<volatile int*>(nullptr) = 1;
  if (pedido().como == "aborta") std::abort();
}

int senal_pedida() {
  const std::string& c = pedido().como;
  return c == "SEGV"   ? SIGSEGV
         : c == "ABRT" ? SIGABRT
         : c == "BUS"  ? SIGBUS
         : c == "PIPE" ? SIGPIPE
                       : 0;
}

void* en_otro_hilo(void*) {
  fallo_aqui();
  return nullptr;
}

void al_pedirlo(int) {
  fallo_aqui();
}

// What was asked for, from here: the main thread or another.
void provoco(bool en_el_principal) {
  if (pedido().como == "retiene") {
    char c = 'x';
    (void)!::write(3, &c, 1);
    (void)!::read(4, &c, 1);
    return;
  }
  if (const int senal = senal_pedida()) {
    informo();
    ::kill(::getpid(), senal);
    return;
  }
  const bool lo_quiere_el_principal = pedido().hilo == "principal";
  if (lo_quiere_el_principal == en_el_principal) return fallo_aqui();
  if (lo_quiere_el_principal) {
    signal(SIGUSR2, al_pedirlo);
    pthread_kill(principal, SIGUSR2);
    return;
  }
  pthread_t otro;
  pthread_create(&otro, nullptr, en_otro_hilo, nullptr);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int glXGetConfig(Display* d, XVisualInfo* v,
                                                                   int atributo, int* valor) {
  using pregunta = int (*)(Display*, XVisualInfo*, int, int*);
  static const pregunta real = reinterpret_cast<pregunta>(dlsym(RTLD_NEXT, "glXGetConfig"));
  static bool hecho = false;
  if (!hecho && pedido().momento == "sonda") {
    hecho = true;
    provoco(pthread_equal(pthread_self(), principal));
    // The probe goes on a little, as a probe does, while the fault is met.
    if (pedido().como != "retiene") ::usleep(200000);
  }
  return real(d, v, atributo, valor);
}

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* d,
                                                                      GLXDrawable superficie) {
  using intercambio = void (*)(Display*, GLXDrawable);
  static const intercambio real = reinterpret_cast<intercambio>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  static int cuadros = 0;
  real(d, superficie);
  if (++cuadros != 30 || pedido().momento != "partida") return;
  if (pedido().como == "desconecta") {
    informo();
    XKillClient(d, superficie);
    XSync(d, False);
    return;
  }
  provoco(true);
}

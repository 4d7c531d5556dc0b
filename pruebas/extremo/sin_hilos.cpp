// Preloaded (LD_PRELOAD) into the game, it refuses the threads the game
// starts itself, as a container's thread limit would: those started through
// the C++ library (std::thread, std::async) fail with EAGAIN, which the
// library turns into std::system_error. The threads of the graphics driver
// and of the sound library, started straight on pthreads, are left alone.
// VROKZEM_HILOS_FALLAN says which: "todos", or the numbers, counted from 1,
// of the C++ threads to refuse ("2" the second one, "1,3"). Each C++ thread
// asked for is told on the file VROKZEM_HILOS_INFORME names, if any: its
// number, and whether it was refused.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using crea = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// Whether the thread's routine lies in the C++ library.
bool del_lenguaje(void* (*rutina)(void*)) {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(rutina), &info) != 0 && info.dli_fname != nullptr &&
         std::strstr(info.dli_fname, "libstdc++") != nullptr;
}

bool toca_fallar(int n) {
  const char* cuales = std::getenv("VROKZEM_HILOS_FALLAN");
  if (cuales == nullptr) return false;
  if (std::strcmp(cuales, "todos") == 0) return true;
  const std::string lista = std::string(",") + cuales + ",";
  return lista.find("," + std::to_string(n) + ",") != std::string::npos;
}

void informa(int n, bool negado) {
  const char* archivo = std::getenv("VROKZEM_HILOS_INFORME");
  if (archivo == nullptr) return;
  const int fd = ::open(archivo, O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  char linea[32];
  const int largo = std::snprintf(linea, sizeof linea, "%d %s\n", n, negado ? "negado" : "hecho");
  if (largo > 0) (void)::write(fd, linea, static_cast<std::size_t>(largo));
  ::close(fd);
}

std::atomic<int> del_lenguaje_creados{0};

}  // namespace

extern "C" __attribute__((visibility("default"))) int pthread_create(
    pthread_t* hilo, const pthread_attr_t* atributos, void* (*rutina)(void*), void* argumento) {
  static const crea real = reinterpret_cast<crea>(dlsym(RTLD_NEXT, "pthread_create"));
  if (del_lenguaje(rutina)) {
    const int n = ++del_lenguaje_creados;
    const bool negado = toca_fallar(n);
    informa(n, negado);
    if (negado) return EAGAIN;
  }
  return real(hilo, atributos, rutina, argumento);
}

#include <unistd.h>

#include <iostream>

#include "juego/arranque.h"

int main() {
  const int codigo = arranca(carpetas_del_sistema());
  if (codigo == 0) return 0;
  // The game ends on a failure it has said: nothing of it is left to save,
  // and a library that failed may have left the process mid-way (a loader's
  // lock held by a thread an exception unwound), where the exit handlers
  // would wait for ever.
  std::cout.flush();
  std::cerr.flush();
  ::_exit(codigo);
}

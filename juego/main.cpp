#include "juego/arranque.h"

int main() {
  return arranca(carpetas_del_sistema());
}

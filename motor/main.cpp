/*
 * Program entry: whatever arranca returns becomes the process's exit code.
 */
#include "motor/run.h"

int main() {
  return arranca(carpetas_del_sistema());
}

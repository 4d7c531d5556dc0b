# cmake -DLD=<ld> -DNM=<nm> -DOBJCOPY=<objcopy> -DENTRADAS=<objects> -DSALIDA=<object>
#       -P debilita.cmake
# Joins the objects ENTRADAS into the one object SALIDA, with every reference
# to a symbol none of them defines made weak. A library linked from it loads
# where nothing defines such a symbol: the loader leaves the reference empty
# instead of refusing the library. The playthrough's player, preloaded into
# the game's executable, which exports nothing, is linked so and binds its
# references to the game itself (enlace_al_juego.cpp).
function(ejecuta)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE codigo OUTPUT_VARIABLE salida
                  ERROR_VARIABLE errores)
  if(NOT codigo EQUAL 0)
    message(FATAL_ERROR "${ARGN}:\n${errores}")
  endif()
  set(salida "${salida}" PARENT_SCOPE)
endfunction()

ejecuta(${LD} -r -o ${SALIDA}.unido ${ENTRADAS})
ejecuta(${NM} --undefined-only --just-symbols ${SALIDA}.unido)
# The linker's own table is no reference to anything outside.
string(REGEX REPLACE "(^|\n)_GLOBAL_OFFSET_TABLE_\n" "\\1" salida "${salida}")
file(WRITE ${SALIDA}.debiles "${salida}")
ejecuta(${OBJCOPY} --weaken-symbols=${SALIDA}.debiles ${SALIDA}.unido ${SALIDA})
file(REMOVE ${SALIDA}.unido)

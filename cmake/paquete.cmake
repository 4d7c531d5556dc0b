# build/data/recursos.pak: the placeholder art and sounds and the initial game
# made by our generator, the fixed files under recursos/ (shaders), and, over them,
# whatever the VROKZEM_ARTE folder holds.
if(TARGET generador AND TARGET empaquetador)
  set(_arte_provisional ${CMAKE_BINARY_DIR}/arte_provisional)
  set(_sello ${CMAKE_BINARY_DIR}/arte_provisional.sello)
  file(GLOB_RECURSE _fijos CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/recursos/*)
  set(_origenes ${_arte_provisional} ${CMAKE_SOURCE_DIR}/recursos)
  set(_dependencias ${_fijos})
  if(VROKZEM_ARTE)
    file(GLOB_RECURSE _arte CONFIGURE_DEPENDS ${VROKZEM_ARTE}/*)
    list(APPEND _origenes ${VROKZEM_ARTE})
    list(APPEND _dependencias ${_arte})
  endif()
  add_custom_command(
    OUTPUT ${_sello}
    COMMAND ${CMAKE_COMMAND} -E env ALSOFT_DRIVERS=null $<TARGET_FILE:generador> ${_arte_provisional}
    COMMAND ${CMAKE_COMMAND} -E touch ${_sello}
    DEPENDS generador
    COMMENT "Generating placeholder art and sounds")
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/data/recursos.pak
    COMMAND $<TARGET_FILE:empaquetador> ${CMAKE_BINARY_DIR}/data/recursos.pak ${_origenes}
    DEPENDS empaquetador ${_sello} ${_dependencias}
    COMMENT "Packing build/data/recursos.pak")
  add_custom_target(paquete ALL DEPENDS ${CMAKE_BINARY_DIR}/data/recursos.pak)
endif()

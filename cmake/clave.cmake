# Turns the key setting into a header shared by the game and the pack builder.
string(LENGTH "${VROKZEM_CLAVE_RECURSOS}" _largo)
if(NOT _largo EQUAL 128 OR NOT VROKZEM_CLAVE_RECURSOS MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "VROKZEM_CLAVE_RECURSOS must be 128 hexadecimal digits (64 bytes)")
endif()
string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," _bytes "${VROKZEM_CLAVE_RECURSOS}")
set(VROKZEM_GENERADO ${CMAKE_BINARY_DIR}/generado)
file(CONFIGURE OUTPUT ${VROKZEM_GENERADO}/clave_recursos.h CONTENT
"// Generated from the VROKZEM_CLAVE_RECURSOS build setting; do not edit.
#pragma once
#include <array>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 64> CLAVE_RECURSOS{${_bytes}};
" @ONLY)

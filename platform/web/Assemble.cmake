# Makes the one self-contained page: the shell with the page's runtime, the compiled program and
# its WebAssembly (as base64) written into it, so that it loads nothing.
# cmake -DSHELL=... -DRUNTIME=... -DPROGRAM=... -DWASM=... -DOUTPUT=... -P Assemble.cmake
file(READ "${SHELL}" page)
file(READ "${RUNTIME}" runtime)
file(READ "${PROGRAM}" program)
foreach(part runtime program)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds \"</script\", which would end its script element early")
  endif()
endforeach()
execute_process(COMMAND base64 -w0 "${WASM}" OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${WASM}")
endif()
string(REPLACE "/*RUNTIME*/" "${runtime}" page "${page}")
string(REPLACE "/*PROGRAM*/"
  "Module.wasmBinary = Uint8Array.from(atob('${wasm}'), (c) => c.charCodeAt(0));\n${program}"
  page "${page}")
file(WRITE "${OUTPUT}" "${page}")

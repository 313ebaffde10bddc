# Makes the one self-contained page: the shell with the page's runtime, the compiled program and
# its WebAssembly written into it, so that it loads nothing; with it the calls the program makes as
# it starts (START, a JSON array), for the page to draw the window before the program has loaded. The WebAssembly goes in compressed
# (gzip, then base64), which keeps the file at half the size; the browser unpacks it.
# cmake -DSHELL=... -DRUNTIME=... -DPROGRAM=... -DSTART=... -DWASM=... -DOUTPUT=... -P Assemble.cmake
file(READ "${SHELL}" page)
file(READ "${RUNTIME}" runtime)
file(READ "${PROGRAM}" program)
file(READ "${START}" start)
foreach(part runtime program start)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds \"</script\", which would end its script element early")
  endif()
endforeach()
execute_process(COMMAND gzip -9 -n -c "${WASM}" OUTPUT_FILE "${WASM}.gz" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${WASM}")
endif()
execute_process(COMMAND base64 -w0 "${WASM}.gz" OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${WASM}.gz")
endif()
string(REPLACE "/*RUNTIME*/" "${runtime}" page "${page}")
string(REPLACE "/*WASM*/" "${wasm}" page "${page}")
string(REPLACE "/*PROGRAM*/" "${program}" page "${page}")
string(REPLACE "/*START*/" "${start}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")

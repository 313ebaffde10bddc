# Installs the build in BUILD_DIR under STAGE and checks that an installed copy is whole: the
# program, the menu entry whose Exec and Icon lead to it and to its icon, the metainfo, the licence.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(missing "")
macro(expect path)
  if(NOT EXISTS ${STAGE}/${path})
    list(APPEND missing ${path})
  endif()
endmacro()

set(desktop ${STAGE}/share/applications/minmax.desktop)
expect(share/applications/minmax.desktop)
expect(share/metainfo/${APP_ID}.metainfo.xml)
expect(share/doc/minmax/copyright)
expect(share/doc/minmax/changelog.gz)
expect(share/man/man1/minmax.1.gz)
if(EXISTS ${desktop})
  file(STRINGS ${desktop} exec REGEX "^Exec=")
  file(STRINGS ${desktop} icon REGEX "^Icon=")
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  expect(bin/${exec})
  expect(share/icons/hicolor/scalable/apps/${icon}.svg)
  foreach(size 48 64 128 256)
    expect(share/icons/hicolor/${size}x${size}/apps/${icon}.png)
  endforeach()
endif()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${STAGE}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree:\n${out}")
endif()

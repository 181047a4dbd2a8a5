# The 3D library stands in layers. A file of lib3d/, quvavr/ or protocol/ includes headers of its
# own library and of the libraries that library links (directly, or through their PUBLIC links)
# only: LINKS, written at configuration by LayerLinks.cmake, says which. Inside a library whose
# folder has an order below, a file includes only headers of its own subfolder or of those below.
# docs/architecture.md lists the static libraries bottom first; each must stand above all it
# links. Every include against the layers is printed and fails the check, as does an exception
# that is no longer needed.
#   cmake -DROOT=<source tree> -DLINKS=<build>/tests/lib3d/LayerLinks.txt -P Layers.cmake
cmake_minimum_required(VERSION 3.25)

# The subfolders of a library's folder, bottom first; "." is the folder itself. The controller's
# own files come first: the subfolders' files define its members or work on it.
set(order.lib3d_controller . viewer input)

# Known includes against the layers, each "file > header: why it stays for now". Delete a line
# when its include goes; the check fails on a line that matches nothing.
set(exceptions
  "lib3d/frame/CSceneControllerPrinting.cpp > lib3d/frame/viewer/ViewPictures.h: the window's printing, not yet in viewer/"
  "lib3d/frame/CSceneControllerPrinting.cpp > lib3d/frame/viewer/ViewPrinting.h: the window's printing, not yet in viewer/"
  "lib3d/frame/CSceneControllerFrame.cpp > lib3d/frame/viewer/CameraOverlays.h: the frame's drawing, not yet in viewer/"
  "lib3d/frame/CSceneControllerFrame.cpp > lib3d/frame/viewer/MeasuringOverlay.h: the frame's drawing, not yet in viewer/"
  "lib3d/frame/CSceneControllerFrame.cpp > lib3d/frame/viewer/MirrorPasses.h: the frame's drawing, not yet in viewer/"
  "lib3d/frame/CSceneControllerFrame.cpp > lib3d/frame/viewer/OutlinePass.h: the frame's drawing, not yet in viewer/"
  "lib3d/frame/FrameCensus.cpp > lib3d/frame/viewer/MirrorPasses.h: the frame's census looks for mirrors, not yet in viewer/"
  "lib3d/frame/CSceneControllerDevice.cpp > lib3d/frame/viewer/ViewContextMenu.h: the device gives the window its menu from viewer/"
  "lib3d/frame/EngineWindow.cpp > lib3d/frame/input/EngineInput.h: the window translates its events by input/"
)

include(${LINKS})
set(failures 0)

# The docs' order, checked against the links.
file(STRINGS ${ROOT}/docs/architecture.md docs)
set(inOrder OFF)
set(docsOrder "")
foreach(line IN LISTS docs)
  if(line MATCHES "^## ")
    string(COMPARE EQUAL "${line}" "## Library order (bottom first)" inOrder)
  elseif(inOrder AND line MATCHES "^\\| `([a-z0-9_]+)` \\| `([^`]+)`")
    set(lib ${CMAKE_MATCH_1})
    string(REGEX REPLACE "/$" "" docsFolder "${CMAKE_MATCH_2}")
    list(APPEND docsOrder ${lib})
    if(NOT lib IN_LIST libraries)
      message("docs/architecture.md lists ${lib}, which is no target of lib3d/, quvavr/ or protocol/")
      math(EXPR failures "${failures} + 1")
    elseif(NOT docsFolder STREQUAL folder.${lib})
      message("docs/architecture.md puts ${lib} in ${docsFolder}/, the build in ${folder.${lib}}/")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
foreach(lib IN LISTS libraries)
  set(owner.${folder.${lib}} ${lib})
  if(NOT type.${lib} STREQUAL "STATIC_LIBRARY")
    continue()
  endif()
  list(FIND docsOrder ${lib} rank)
  if(rank EQUAL -1)
    message("docs/architecture.md does not list ${lib} in its library order")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  foreach(below IN LISTS allowed.${lib})
    list(FIND docsOrder ${below} belowRank)
    if(belowRank GREATER rank)
      message("${lib} links ${below}, which docs/architecture.md lists above it")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

# The library of a file (a path under ROOT): named by the build, else its folder's nearest above.
function(library_of file out)
  if(DEFINED source.${file})
    set(${out} ${source.${file}} PARENT_SCOPE)
    return()
  endif()
  set(dir ${file})
  while(dir)
    get_filename_component(dir ${dir} DIRECTORY)
    if(DEFINED owner.${dir})
      set(${out} ${owner.${dir}} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The place of a file among its library's subfolders, -1 outside the order.
function(place_of lib file out)
  string(LENGTH "${folder.${lib}}/" length)
  string(SUBSTRING ${file} ${length} -1 rest)
  set(sub .)
  if(rest MATCHES "^([^/]+)/")
    set(sub ${CMAKE_MATCH_1})
  endif()
  list(FIND order.${lib} ${sub} place)
  set(${out} ${place} PARENT_SCOPE)
endfunction()

set(roots protocol quvavr lib3d)
set(checked 0)
set(includeCount 0)
set(used "")
foreach(root IN LISTS roots)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${root}/*.h ${ROOT}/${root}/*.cpp)
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    library_of(${file} lib)
    if(DEFINED order.${lib})
      place_of(${lib} ${file} place)
      if(place EQUAL -1)
        message("${file}: its folder has no place in the order of ${folder.${lib}}/ (Layers.cmake)")
        math(EXPR failures "${failures} + 1")
      endif()
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](protocol|quvavr|lib3d)/")
    list(LENGTH includes count)
    math(EXPR includeCount "${includeCount} + ${count}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+).*" "\\1" header "${line}")
      library_of(${header} headerLib)
      set(fault "")
      if(NOT headerLib STREQUAL lib AND NOT headerLib IN_LIST allowed.${lib})
        set(fault "${lib} does not link ${headerLib}")
      elseif(headerLib STREQUAL lib AND DEFINED order.${lib})
        place_of(${lib} ${header} headerPlace)
        if(headerPlace GREATER place)
          set(fault "a folder above its own in ${folder.${lib}}/")
        endif()
      endif()
      if(fault)
        set(known OFF)
        foreach(exception IN LISTS exceptions)
          if(exception MATCHES "^([^ ]+) > ([^:]+):" AND CMAKE_MATCH_1 STREQUAL file
              AND CMAKE_MATCH_2 STREQUAL header)
            set(known ON)
            list(APPEND used "${exception}")
          endif()
        endforeach()
        if(NOT known)
          message("upward include (${fault}): ${file}: ${line}")
          math(EXPR failures "${failures} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(exception IN LISTS exceptions)
  if(NOT exception IN_LIST used)
    message("exception no longer needed, delete its line: ${exception}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH exceptions excepted)
message("${checked} files and ${includeCount} includes checked, ${excepted} known exceptions: ${failures} faults")
if(failures GREATER 0 OR includeCount EQUAL 0)
  message(FATAL_ERROR "the 3D library's layers do not hold")
endif()

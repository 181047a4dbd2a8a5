# Writes what the layering check (Layers.cmake) needs to know of the targets under the 3D
# library's folders (lib3d/, quvavr/, protocol/): each one's folder, the sources it compiles
# from another library's folder, and the libraries whose headers it may include: its own, those
# it links, and those they link PUBLIC, on down. An object library linked in is part of its user.
# Run at configuration, once every target is defined; the check itself needs no build.

# The targets reached through PUBLIC (and INTERFACE) links of `target`, itself included, with the
# object libraries each one links: their objects are part of it. Links written from another
# folder come wrapped in `::@` markers, private links of a static library as $<LINK_ONLY:...>:
# neither is a name, so neither counts. The caller's layerTargets are the targets that count.
function(layer_public_reach target out)
  set(reach "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue lib)
    list(APPEND reach ${lib})
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST layerTargets AND NOT link IN_LIST reach)
        get_target_property(type ${link} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY")
          list(APPEND reach ${link})
        endif()
      endif()
    endforeach()
    get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST layerTargets AND NOT link IN_LIST reach AND NOT link IN_LIST queue)
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The library whose folder is nearest above `file` (a path under the project), from the
# caller's layerFolder.<folder> variables.
function(layer_folder_owner file out)
  set(dir ${file})
  set(owner "")
  while(dir AND NOT owner)
    get_filename_component(dir ${dir} DIRECTORY)
    set(owner ${layerFolder.${dir}})
  endwhile()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Writes the table to `output`.
function(write_layer_links output)
  set(layerRoots protocol quvavr lib3d)

  # The targets of every folder under those roots, however the folder was added.
  set(layerTargets "")
  set(layerDirs ${PROJECT_SOURCE_DIR})
  while(layerDirs)
    list(POP_FRONT layerDirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND layerDirs ${subdirs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    string(REGEX MATCH "^[^/]+" top "${rel}")
    if(NOT top IN_LIST layerRoots)
      continue()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "UTILITY")
        list(APPEND layerTargets ${target})
      endif()
    endforeach()
  endwhile()

  # The library of each folder.
  foreach(target IN LISTS layerTargets)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(layerFolder.${folder} ${target})
  endforeach()

  set(table "# Written at configuration by tests/lib3d/LayerLinks.cmake.\n")
  string(APPEND table "set(libraries ${layerTargets})\n")
  foreach(target IN LISTS layerTargets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(allowed ${target})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST layerTargets)
        layer_public_reach(${link} reach)
        list(APPEND allowed ${reach})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    string(APPEND table "set(type.${target} ${type})\nset(folder.${target} ${folder})\n"
      "set(allowed.${target} ${allowed})\n")
    # Sources are their folder's library's; those of another library are named one by one.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      string(REGEX MATCH "^[^/]+" top "${source}")
      layer_folder_owner(${source} owner)
      if(top IN_LIST layerRoots AND NOT owner STREQUAL target)
        string(APPEND table "set(source.${source} ${target})\n")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${table}" @ONLY)
endfunction()

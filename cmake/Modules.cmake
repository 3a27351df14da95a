# One static library per module under src/. A module sees only its own
# headers and those of the modules it links: each one's include root holds a
# single link, <root>/<module> -> src/<module>, so an include of a module
# above (or beside) it finds no file and the build stops there.
set(PLINK_MODULE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/module-include)

# plink_module(<name> [EXCLUDE <files>...] [LINKS <modules and libraries>...]):
# the library plink_<name> from every .cpp of the calling directory but the
# excluded ones.
function(plink_module name)
  cmake_parse_arguments(MODULE "" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS MODULE_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(root ${PLINK_MODULE_INCLUDE_ROOT}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  add_library(plink_${name} STATIC ${sources})
  target_include_directories(plink_${name} PUBLIC ${root})
  target_compile_options(plink_${name} PRIVATE ${PLINK_WARNINGS})
  target_link_libraries(plink_${name} PUBLIC ${MODULE_LINKS})
endfunction()

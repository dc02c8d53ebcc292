# pipstone_bundle(name BASE folder FILES files...)
#
# Packs the files into AssetBundles/<name>. Inside the bundle each file has its path below BASE. The files may be
# outputs of a custom command of the same directory.
function(pipstone_bundle name)
    cmake_parse_arguments(ARG "" "BASE" "FILES" ${ARGN})
    set(entries "")
    foreach(path IN LISTS ARG_FILES)
        file(RELATIVE_PATH alias ${ARG_BASE} ${path})
        string(APPEND entries "<file alias=\"${alias}\">${path}</file>\n")
    endforeach()

    set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    set(bundle ${PIPSTONE_ASSET_DIR}/AssetBundles/${name})
    file(CONFIGURE OUTPUT ${listing} CONTENT "<RCC><qresource>\n${entries}</qresource></RCC>\n")
    file(MAKE_DIRECTORY ${PIPSTONE_ASSET_DIR}/AssetBundles)
    add_custom_command(OUTPUT ${bundle}
        COMMAND Qt6::rcc --binary --no-compress ${listing} --output ${bundle}
        DEPENDS ${listing} ${ARG_FILES}
        COMMENT "Packing bundle ${name}")
    add_custom_target(bundle_${name} DEPENDS ${bundle})
    add_dependencies(pipstone_assets bundle_${name})
endfunction()

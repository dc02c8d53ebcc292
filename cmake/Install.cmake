# The game finds its assets in share/pipstone beside its own folder, so the prefix may be anywhere.
install(TARGETS pipstone pipstone-server RUNTIME DESTINATION bin)

# The build folder only links to the authored files, so those come from the sources.
set(authored ${PROJECT_SOURCE_DIR}/assets)
install(DIRECTORY ${authored}/data ${authored}/texts ${PIPSTONE_ASSET_DIR}/AssetBundles ${PIPSTONE_ASSET_DIR}/sounds
    DESTINATION share/pipstone)
install(FILES ${authored}/pipstone.svg DESTINATION share/pipstone)
# With the prefix ~/.local, share/pipstone is also the folder of the saves, where settings.json is the player's own.
install(FILES ${authored}/settings.json DESTINATION share/pipstone RENAME default-settings.json)
install(FILES ${authored}/buildNumber.txt DESTINATION share/pipstone OPTIONAL)
install(FILES ${authored}/pipstone.svg DESTINATION share/icons/hicolor/scalable/apps)

# The entry names the program by its full path, which `cmake --install --prefix` may still change.
install(CODE "
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    configure_file(\"${authored}/pipstone.desktop.in\" \"${PROJECT_BINARY_DIR}/pipstone.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/pipstone.desktop DESTINATION share/applications)

# Links reach the game once the desktop's index knows the entry. A staged package leaves that to its package manager.
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR})
        execute_process(COMMAND update-desktop-database "${CMAKE_INSTALL_PREFIX}/share/applications" ERROR_QUIET)
    endif()]])

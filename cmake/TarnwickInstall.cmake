# What `cmake --install <build> --prefix P` puts under P: the application with its manual beside
# it (where the program looks for it) in bin/, the shared libraries it needs in lib/, and the
# plug-in in a folder of its own together with the one library it needs, so that the folder can
# be copied whole to where a host loads plug-ins. Every binary finds its libraries relative to
# itself, so P may be moved.
include(GNUInstallDirs)

set(tw_shared_libraries tw_xml tw_platform_gdi tw_platform_ui tw_trackline tw_gridset)
set(tw_plugin_folder "${CMAKE_INSTALL_LIBDIR}/tarnwick/plug-in")

set_target_properties(TarnwickApp PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(${tw_shared_libraries} tw_aeplugin PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS TarnwickApp RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${tw_manual}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS ${tw_shared_libraries} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(TARGETS tw_aeplugin tw_xml LIBRARY DESTINATION "${tw_plugin_folder}")

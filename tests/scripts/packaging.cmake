# The installed files a desktop reads are checked by their own validators, and
# each manual page against its program's --help (packaging/).
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
add_test(NAME Packaging.DesktopFilesValidate
  COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/packaging/org.dedaru.Dedaru.desktop
    ${CMAKE_SOURCE_DIR}/packaging/org.dedaru.Dedaru.Editor.desktop)
add_test(NAME Packaging.MetainfoValidates
  COMMAND appstreamcli validate --no-net ${PACKAGING_OUT}/org.dedaru.Dedaru.metainfo.xml)
foreach(program dedaru dedaru-editor dedaru-levelc dedaru-sim dedaru-server)
  if(TARGET ${program} AND EXISTS ${CMAKE_SOURCE_DIR}/packaging/man/${program}.6.in)
    add_test(NAME Packaging.ManPageMatchesHelp.${program}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_manpage.sh $<TARGET_FILE:${program}>
        ${CMAKE_SOURCE_DIR}/packaging/man/${program}.6.in ${PROJECT_VERSION})
  endif()
endforeach()

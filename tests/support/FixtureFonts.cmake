# The generated fixture faces and the fontconfig file that lists only the fixture fonts.
# glyphmere_fixture_fonts(TARGET CONF_FILE CACHE_FOLDER) makes TARGET write the faces into
# <binary dir>/fixture-fonts (and one unlisted face into <binary dir>/fixture-fonts-unlisted)
# and configures CONF_FILE with them.
set(GLYPHMERE_FIXTURE_SUPPORT ${CMAKE_CURRENT_LIST_DIR})

function(glyphmere_fixture_fonts target conf cache)
  set(GLYPHMERE_FIXTURE_FONTS ${GLYPHMERE_FIXTURE_SUPPORT}/../fixtures/fonts)
  set(GLYPHMERE_GENERATED_FONTS ${CMAKE_CURRENT_BINARY_DIR}/fixture-fonts)
  set(GLYPHMERE_FONTCONFIG_CACHE ${cache})
  configure_file(${GLYPHMERE_FIXTURE_SUPPORT}/fonts.conf.in ${conf} @ONLY)
  set(stamp ${GLYPHMERE_GENERATED_FONTS}/.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND /usr/bin/python3 ${GLYPHMERE_FIXTURE_SUPPORT}/make-fixture-fonts.py
            /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${GLYPHMERE_GENERATED_FONTS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${GLYPHMERE_FIXTURE_SUPPORT}/make-fixture-fonts.py
    COMMENT "Writing the generated fixture fonts"
    VERBATIM)
  # The fontconfig cache of every fixture folder, written once per build so that no test
  # process scans the fonts itself (in an empty home: no user configuration is read).
  set(cached ${cache}/.stamp)
  add_custom_command(OUTPUT ${cached}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cache}/home
    COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${conf} HOME=${cache}/home XDG_CONFIG_HOME=${cache}/home
            XDG_CACHE_HOME=${cache}/home fc-cache --really-force
    COMMAND ${CMAKE_COMMAND} -E touch ${cached}
    DEPENDS ${stamp} ${conf}
    COMMENT "Writing the fixture fonts' fontconfig cache"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp} ${cached})
endfunction()

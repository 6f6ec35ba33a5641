# Every text a player reads has its English: the tr("...") texts of the
# sources, collected afresh, are all translated in po/en.po, so a new text
# without its English is named here instead of showing Russian in English.
find_program(DEDARU_XGETTEXT xgettext)
find_program(DEDARU_MSGMERGE msgmerge)
find_program(DEDARU_MSGATTRIB msgattrib)
if(DEDARU_XGETTEXT AND DEDARU_MSGMERGE AND DEDARU_MSGATTRIB)
  add_test(NAME Translations.EveryTextHasEnglish
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_translations.sh ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/translations)
else()
  message(STATUS "xgettext, msgmerge or msgattrib missing: the translation check is left out")
endif()

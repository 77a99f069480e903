# The layers hold: each probe is compiled (syntax only) against a core
# library's own include root, as that library's sources are. An upward include
# must fail with "No such file"; the control probe must compile.
function(kestro_layer_probe name library probe expect_missing)
  set(command ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      -I${CMAKE_BINARY_DIR}/layers/${library} ${CMAKE_CURRENT_LIST_DIR}/${probe})
  add_test(NAME ${name} COMMAND ${command})
  if(expect_missing)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expect_missing}: No such file")
  endif()
endfunction()

kestro_layer_probe(Layering.LinkCannotIncludeTheApplication kestro_link link_includes_app.cpp "app/kestroview.h")
kestro_layer_probe(Layering.CoreCannotIncludeTheWindows kestro_core core_includes_wx.cpp "wx/mainwindow.h")
kestro_layer_probe(Layering.LinkSeesItself kestro_link link_includes_link.cpp "")
kestro_layer_probe(Layering.AppCannotIncludeTheCommands kestro_app app_includes_commands.cpp "commands/settingcommands.h")
kestro_layer_probe(Layering.AppCannotIncludeTheDialogs kestro_app app_includes_dialogs.cpp "dialogs/writepara.h")
kestro_layer_probe(Layering.DialogsCannotIncludeTheCommands kestro_dialogs dialogs_include_commands.cpp "commands/settingcommands.h")
kestro_layer_probe(Layering.AppSeesItselfAndTheLink kestro_app app_includes_app.cpp "")
kestro_layer_probe(Layering.DialogsSeeThemselvesAndTheApplication kestro_dialogs dialogs_include_app.cpp "")

# Run by CPack after it made the package: takes the entry of /opt itself out
# of the package's files, so that the package owns only what lies below /opt
# and its removal never tries to remove /opt, which is the system's.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(parts ${deb}.parts)
  file(REMOVE_RECURSE ${parts})
  file(MAKE_DIRECTORY ${parts})
  execute_process(COMMAND ar x ${deb} WORKING_DIRECTORY ${parts} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB data RELATIVE ${parts} ${parts}/data.tar.*)
  file(GLOB control RELATIVE ${parts} ${parts}/control.tar.*)
  if(NOT data STREQUAL "data.tar.gz")
    message(FATAL_ERROR "${deb}: expected data.tar.gz, found ${data}")
  endif()
  execute_process(COMMAND gzip -d data.tar.gz WORKING_DIRECTORY ${parts} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --delete --no-recursion -f data.tar ./opt/ WORKING_DIRECTORY ${parts} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -9n data.tar WORKING_DIRECTORY ${parts} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${deb})
  execute_process(COMMAND ar rcD ${deb} debian-binary ${control} data.tar.gz WORKING_DIRECTORY ${parts}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${parts})
endforeach()

# What the whole program is built with for Windows (scripts/build-windows): Qt, SQLite and
# poppler's Qt 6 frontend built by scripts/windows-deps, found under the toolchain's extra find
# roots; the header-only QCoro and nlohmann-json as this machine installs them. No tests or
# benchmarks are built for Windows.
set(VELTRA_BUILD_TESTS OFF)
set(VELTRA_BUILD_BENCH OFF)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
find_package(SQLite3 REQUIRED)

# Headers of this machine's packages, each folder linked alone: /usr/include itself holds the
# C library of Linux, which must not reach a Windows build.
set(_veltra_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_veltra_host_headers})
if(NOT EXISTS ${_veltra_host_headers}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_veltra_host_headers}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_veltra_host_headers})

# QCoro's Task and qCoro(object, &Signal) are header-only; nothing here uses its compiled awaiters.
set(_veltra_qcoro /usr/include/qcoro6)
add_library(QCoro6::Core INTERFACE IMPORTED)
set_target_properties(QCoro6::Core PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_veltra_qcoro};${_veltra_qcoro}/qcoro;${_veltra_qcoro}/QCoro"
  INTERFACE_LINK_LIBRARIES Qt6::Core)
add_library(QCoro6::Network INTERFACE IMPORTED)
set_target_properties(QCoro6::Network PROPERTIES INTERFACE_LINK_LIBRARIES "QCoro6::Core;Qt6::Network")

# The PDF viewer's pages.
find_path(VELTRA_POPPLER_QT6_INCLUDE_DIR poppler-qt6.h PATH_SUFFIXES poppler/qt6 REQUIRED)
find_library(VELTRA_POPPLER_QT6_LIBRARY NAMES poppler-qt6 REQUIRED)
add_library(Poppler::Qt6 UNKNOWN IMPORTED)
set_target_properties(Poppler::Qt6 PROPERTIES
  IMPORTED_LOCATION ${VELTRA_POPPLER_QT6_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${VELTRA_POPPLER_QT6_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES Qt6::Gui)

add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00)

# DLLs as Windows names them, beside the program; the application module keeps its name app.so.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_SHARED_MODULE_SUFFIX ".so")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bundle)

/*
 * Keeps the paths and arguments as owned strings and offers them to the engine as a C struct of
 * raw pointers into those strings. The constructors and the assignment set the strings first and
 * then call bind(), which rebuilds the pointers. The two free functions turn the process's argv
 * into the strings the constructor takes.
 */
#include "engine_project.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace veltra::host {

EngineProject::EngineProject(const std::string& dataFolder,
                             std::vector<std::string> arguments)
    : _dataPath(dataFolder),
      _appModulePath(dataFolder + "/app.so"),
      _assetsPath(dataFolder + "/assets"),
      _icuDataPath(dataFolder + "/icudtl.dat"),
      _arguments(std::move(arguments)) {
  bind();
}

// Copying _project and _argv as they are would leave pointers into the other object's strings, so
// only the strings are copied and bind() derives the rest.
EngineProject::EngineProject(const EngineProject& other)
    : _dataPath(other._dataPath),
      _appModulePath(other._appModulePath),
      _assetsPath(other._assetsPath),
      _icuDataPath(other._icuDataPath),
      _arguments(other._arguments) {
  bind();
}

EngineProject& EngineProject::operator=(const EngineProject& other) {
  if (this != &other) {
    _dataPath = other._dataPath;
    _appModulePath = other._appModulePath;
    _assetsPath = other._assetsPath;
    _icuDataPath = other._icuDataPath;
    _arguments = other._arguments;
    bind();
  }
  return *this;
}

void EngineProject::bind() {
  _argv.clear();
  for (const auto& a : _arguments) _argv.push_back(a.c_str());
  _project = {};
  _project.data_path = _dataPath.c_str();
  _project.app_module_path = _appModulePath.c_str();
  _project.assets_path = _assetsPath.c_str();
  _project.icu_data_path = _icuDataPath.c_str();
  _project.entrypoint = nullptr;
  _project.entrypoint_argc = _argv.size();
  _project.entrypoint_argv = _argv.empty() ? nullptr : _argv.data();
}

std::string toUtf8(const char* argument) {
  if (!argument || !*argument) return {};
  const QByteArrayView bytes(argument);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return {};
  return text.toUtf8().toStdString();
}

std::vector<std::string> collectCommandLineArguments(int argc,
                                                     const char* const* argv) {
  std::vector<std::string> arguments;
  if (!argv) return arguments;
  // Starts at 1 to skip the program name: argc 3 gives two entries. An argument that converts to
  // empty text still takes its place, so later positions do not shift.
  for (int i = 1; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
  return arguments;
}

}  // namespace veltra::host

// The engine project the host hands to the engine: the data folder's paths and
// the arguments.
#pragma once

#include "engine/veltra_engine.h"

#include <string>
#include <vector>

namespace veltra::host {

class EngineProject {
 public:
  // Paths relative to the program's folder: <data>/app.so, <data>/assets,
  // <data>/icudtl.dat.
  EngineProject(const std::string& dataFolder,
                std::vector<std::string> arguments);
  EngineProject(const EngineProject& other);
  EngineProject& operator=(const EngineProject& other);

  const std::vector<std::string>& arguments() const { return _arguments; }
  // Points into this object; valid while it lives unchanged.
  const VeltraEngineProject* get() const { return &_project; }

 private:
  void bind();

  std::string _dataPath, _appModulePath, _assetsPath, _icuDataPath;
  std::vector<std::string> _arguments;
  std::vector<const char*> _argv;
  VeltraEngineProject _project{};
};

// UTF-8 text of an argument; an argument that is not valid UTF-8 gives the
// empty text.
std::string toUtf8(const char* argument);

// The process's arguments after the program name, as UTF-8 texts.
std::vector<std::string> collectCommandLineArguments(int argc,
                                                     const char* const* argv);

}  // namespace veltra::host

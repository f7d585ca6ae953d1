#ifndef HOST_WINDOWS_ENGINE_PROJECT_H_
#define HOST_WINDOWS_ENGINE_PROJECT_H_

#include <string>
#include <vector>

#include "engine/veltra_engine.h"

// What the engine runs: the data folder's files, relative to the program's
// folder, and the arguments of the application module's entry point.
class EngineProject {
 public:
  explicit EngineProject(const std::string& data_folder)
      : data_path_(data_folder),
        app_module_path_(data_folder + "\\app.so"),
        assets_path_(data_folder + "\\assets"),
        icu_data_path_(data_folder + "\\icudtl.dat") {}

  void set_entrypoint_arguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
  }
  const std::vector<std::string>& entrypoint_arguments() const {
    return arguments_;
  }

  // The C form; valid while this project lives and is not changed.
  struct Description {
    VeltraEngineProject project;
    std::vector<const char*> argv;
  };
  Description Describe() const {
    Description description{};
    for (const std::string& argument : arguments_)
      description.argv.push_back(argument.c_str());
    description.project.data_path = data_path_.c_str();
    description.project.app_module_path = app_module_path_.c_str();
    description.project.assets_path = assets_path_.c_str();
    description.project.icu_data_path = icu_data_path_.c_str();
    description.project.entrypoint = nullptr;
    description.project.entrypoint_argc = description.argv.size();
    description.project.entrypoint_argv =
        description.argv.empty() ? nullptr : description.argv.data();
    return description;
  }

 private:
  std::string data_path_;
  std::string app_module_path_;
  std::string assets_path_;
  std::string icu_data_path_;
  std::vector<std::string> arguments_;
};

#endif  // HOST_WINDOWS_ENGINE_PROJECT_H_

#pragma once
// The program's module and the stand-in host libraries, bound as the program
// binds them, for tests of the program's windows.
#include <cstdlib>
#include <string>

#include "host/host_binding.h"
#include "host/interpreter.h"
#include "platform/base/module.h"
#include "resources/program_resources.h"

inline TModule& ProgramModule() {
  static TModule module("quorvane", ProgramResources());
  return module;
}

// Binds the stand-ins from the build's binary directory and makes the binding
// current for as long as the object lives.
class TStandInHost {
 public:
  TStandInHost() {
    setenv("QUORVANE_HOST_DIR", QV_BIN_DIR, 1);
    binding.BindVmInt();
    binding.BindVmAppInt();
    vmHostBinding::SetCurrent(&binding);
  }
  ~TStandInHost() { vmHostBinding::SetCurrent(nullptr); }

  // The host's text for a text key, as the program shows it.
  std::string KeyText(const char* key) const {
    char out[256] = {};
    return vmInterpreter().TranslateKeyText(key, out, 255) ? out : key;
  }

  vmHostBinding binding;
};

#include "platform/desktop/QuietAlsa.h"

#include <dlfcn.h>

namespace platform {
namespace {

// ALSA's error handler type (printf-like); ours drops every message.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandlerFn = int (*)(AlsaErrorHandler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

constexpr const char* kAlsaLibrary = "libasound.so.2";

}  // namespace

void QuietAlsaErrors() {
  // SDL loads the same library by name later and shares this handle, so the handler set here
  // is the one its device search meets. The handle stays open for the process.
  void* alsa = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA, no noise
  if (auto set = reinterpret_cast<SetHandlerFn>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropAlsaError);
}

}  // namespace platform

// The cairo drawing loaded when a page is first drawn as PDF or PNG (not in a build for
// the web, which draws SVG only).

#if PLANETVIS_CHART_CAIRO
#include "chart/cairo/cairo_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace planetvis {
namespace {

// The folders the dynamic linker searches for the program's own libraries, in its order:
// LD_LIBRARY_PATH, the program's run path (its $ORIGIN expanded), the system's. Asked of
// the program itself rather than left to dlopen, which searches the run path of whoever
// calls it (a sanitizer's runtime, say, that wraps dlopen).
std::vector<std::string> LibraryFolders() {
  void* program = dlopen(nullptr, RTLD_NOW);
  Dl_serinfo size{};
  if (program == nullptr || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
  std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
  auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
  *info = size;
  if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) return {};
  std::vector<std::string> folders;
  for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
  // Then beside the shared library this code is in, when it is one (libplanetvis): its
  // installed planetvis/ folder, the build's modules/. Only for an absolute path of a .so,
  // never the program itself, whose name may be relative to the working folder.
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolders), &self) != 0 && self.dli_fname != nullptr &&
      self.dli_fname[0] == '/' && std::string(self.dli_fname).find(".so") != std::string::npos) {
    std::string folder = self.dli_fname;
    folder.erase(folder.find_last_of('/') + 1);
    folders.push_back(folder + "planetvis");
    folders.push_back(folder + "modules");
  }
  return folders;
}

// The module in the first of the folders that holds it, bound at once: a module that
// lacks anything fails here, not in the middle of a page.
void* OpenModule() {
  for (const std::string& folder : LibraryFolders()) {
    const std::string path = folder + "/" + kCairoModuleFile;
    if (access(path.c_str(), F_OK) != 0) continue;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    const char* why = dlerror();
    throw std::runtime_error("cannot load the PDF and PNG drawing: " +
                             std::string(why != nullptr ? why : path));
  }
  throw std::runtime_error(std::string("cannot load the PDF and PNG drawing: ") + kCairoModuleFile +
                           " is on none of the program's library folders");
}

const CairoOperations& LoadCairoModule() {
  void* module = OpenModule();
  using Entry = const CairoOperations* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kCairoModuleEntry));
  const CairoOperations* operations = entry != nullptr ? entry() : nullptr;
  if (operations == nullptr || operations->version != kCairoModuleVersion) {
    dlclose(module);
    throw std::runtime_error(std::string(kCairoModuleFile) +
                             " is not the PDF and PNG drawing of this program's version");
  }
  return *operations;
}

}  // namespace

const CairoOperations& CairoModule() {
  // Kept until the process ends; a failure leaves it to the next call to try again.
  static const CairoOperations& operations = LoadCairoModule();
  return operations;
}

}  // namespace planetvis
#endif

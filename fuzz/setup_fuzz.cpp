// The publisher's setup document (--setup FILE) in, its fields or a refusal out; a document
// that reads is written back and read again, as the ads manager's start-up does. Anything but
// a read, a write or a runtime_error saying why (a crash, another exception, a sanitizer
// report, a stack overflow) is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "publisher/PublisherRegistry.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraReadXML.h"

namespace {

// One file per fuzzing process in the system's temporary folder, removed at exit.
struct SetupFile {
  SetupFile()
      : path((std::filesystem::temp_directory_path() /
              ("boxing-setup-fuzz-" + std::to_string(getpid()) + ".xml"))
                 .string()) {}
  ~SetupFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  const std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SetupFile file;
  {
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  publisher::resetPublisherShared();
  publisher::KovraReadXML::setupFile = file.path;
  try {
    publisher::AdIDs::GetAllIDs();
    publisher::KovraReadXML::SaveAdDetails();
    publisher::AdIDs::GetAllIDs();
  } catch (const std::runtime_error&) {
  }
  return 0;
}

#pragma once

#include <QString>

// Opens an address in the system browser.
class IUrlLauncher {
 public:
  virtual ~IUrlLauncher() = default;
  // Answers whether the address was handed over.
  virtual bool open(const QString& url) = 0;
};

namespace Seams {
IUrlLauncher& urlLauncher();
IUrlLauncher* setUrlLauncher(IUrlLauncher* instance);
}  // namespace Seams

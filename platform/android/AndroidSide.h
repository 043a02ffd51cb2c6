#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace android {

// What the Android side raises for a missing class, field or method, or a call it refuses.
struct AndroidError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Android side of the application as the publisher layer reaches it: static calls on named
// classes, the current activity, and the system's toast. Its answers come back as messages by
// operation name to a named scene object (see Messages.h), on the engine's thread.
class AndroidSide {
 public:
  virtual ~AndroidSide() = default;

  // A static method of the class `className` with text arguments, in order.
  virtual void callStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;
  // Reads the static field `field` of `className` (an object) and calls its instance method
  // `method` without arguments.
  virtual void callOnStaticField(const std::string& className, const std::string& field,
                                 const std::string& method) = 0;

  // The current activity.
  virtual std::string packageName() = 0;
  virtual void moveTaskToBack() = 0;
  virtual void setPortrait() = 0;
  virtual void setRunInBackground(bool on) = 0;

  // The system's long toast.
  virtual void showToast(const std::string& text) = 0;
  // Opens an address in the system browser or the store's app; false when refused.
  virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace android

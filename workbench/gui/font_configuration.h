#pragma once
// The system's font configuration, read on a thread of its own while the application
// object is made. Reading it (the configuration files and the font caches) is the
// longest single step before the first window can be drawn, and nothing else needs
// it until the window lays out its first text; the toolkit finds it read then.
#include <thread>

namespace wb::gui {

class FontConfigurationReader {
 public:
  // Starts reading. Without a thread to read on (or the memory to make one), the toolkit reads it when it first
  // needs it, as it would anyway.
  FontConfigurationReader();
  ~FontConfigurationReader();
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  // Waits until the configuration is read (at once when it is, or was never started).
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace wb::gui

#pragma once
// Inside the layer: the Qt application it runs on, started on the UI thread.
#include <cstdint>
#include <optional>


namespace ui::detail {

// Starts Qt once; true when this call started it.
bool qt_start(int argc, char** argv);
[[nodiscard]] bool qt_started();
// Ends Qt on the UI thread, the windows gone; before the end of main(), since Qt cannot end
// during the process's static destruction.
void qt_stop();
// Delivers what Qt has; with `wait`, first waits until something arrives, another thread wakes
// the UI thread, or `timeout_ms` passes.
void qt_process(bool wait, std::optional<std::uint64_t> timeout_ms);

}  // namespace ui::detail

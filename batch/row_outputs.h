#pragma once
// A row's outputs as one: its sheet, its print file and (from an index) its
// application file are all there or none is, so a run cut short or failed and
// then run again never finds a row half done and takes it for done.

#include <string>
#include <vector>

namespace batch {

struct Output {
    std::string path;
    std::string bytes;
};

// Writes each output in turn through the one file writer, the application
// file last. When one cannot be written those written before it are removed
// again; the error is "NAME: reason", empty when every output was written.
std::string publish_outputs(const std::vector<Output>& outputs);

// For the handlers of the signals that end a worker: removes the outputs of
// the row being published. Async-signal-safe (it only unlinks).
void discard_outputs_in_flight() noexcept;

// Why a row is skipped: every one of its outputs exists and force is not set
// ("a.pdf exists (--force replaces it)"); empty when the row is to be made. A
// row with only some of its outputs is made again, all of them.
std::string skip_reason(const std::vector<std::string>& outputs, bool force);

} // namespace batch

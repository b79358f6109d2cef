#pragma once
#include <stop_token>

namespace glyphmere::GlyphmereInputFile {

// For a read observer (see setReadObserver), on the thread it is called on: the stop token of
// the read whose piece it is told of, so that an observer that holds the read can let it go
// once the read is asked to stop. Empty outside an observer's call.
std::stop_token observedReadStop();

}  // namespace glyphmere::GlyphmereInputFile

#pragma once

namespace platform {

/// Makes SIGINT and SIGTERM ask the run to stop instead of killing the process, so the run
/// can finish its frame, write its state dump and close its files. A second signal of the
/// same kind ends the process at once (for a run that no longer reaches its loop).
void installStopSignalHandlers();

/// The stop signal received (SIGINT or SIGTERM), or 0 when none came.
int receivedStopSignal();

}  // namespace platform
